#pragma once
// Shared inside the LandXML writer: the small helpers every element writer
// uses. Not for callers outside framework/landxml.
#include <exception>
#include <string>
#include <string_view>

#include "framework/core/ErrRecord.h"

namespace LxWriter {

// Extension mode, asked of the application model at each call.
bool IsOstr();

// Hands a trapped error of an element writer to the error routine with the
// writer's name as source, and stops the export: the document will not be
// committed and later writes do nothing.
void Stop(ErrRecord e, const char* sSource);
// Same for any other exception that reached an element writer's trap.
void StopUnexpected(const char* sWhat, const char* sSource);

// Runs an element writer's body; a failure inside goes to Stop and the
// answer is false.
template <class F>
bool Trap(const char* sSource, F&& f) {
    try {
        return f();
    } catch (const ErrRecord& e) {
        Stop(e, sSource);
    } catch (const std::exception& e) {
        StopUnexpected(e.what(), sSource);
    }
    return false;
}

// Builders of one line: a reusable buffer per call site keeps allocations
// out of the large loops.
void AppendAttr(std::string& line, std::string_view sName, std::string_view sValue);     // value escaped
void AppendAttrRaw(std::string& line, std::string_view sName, std::string_view sValue);  // value as it stands
void AppendAttrNum(std::string& line, std::string_view sName, double dValue);

}  // namespace LxWriter
