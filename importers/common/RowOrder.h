#pragma once
// Rows stand in their place. A row whose station lies behind the row
// before, or at its station with other values, would be dropped, merged or
// read as a piece going back: the file is refused naming both stations. A
// row that repeats the row before in every value is passed over by its
// reader (nothing is lost).
#include <cstddef>
#include <string>
#include <string_view>

namespace TextRows {

// Raises (own message) "<file> line <n>: the <sRow> at station <S> lies
// behind the station <B> of the <sRow> before it (line <m>): the file cannot
// be read.", or "stands at the station <B> of the <sRow> before it (line
// <m>) with other values" when the two are one. nLineBefore 0 leaves
// "(line m)" out.
[[noreturn]] void RaiseStationOutOfOrder(const std::string& sPath, std::size_t nLine, std::string_view sRow,
                                         double dStation, double dBefore, std::size_t nLineBefore = 0);
// The same when dStation does not lie beyond dBefore.
void RefuseStationNotBeyond(const std::string& sPath, std::size_t nLine, std::string_view sRow, double dStation,
                            double dBefore, std::size_t nLineBefore = 0);

}  // namespace TextRows
