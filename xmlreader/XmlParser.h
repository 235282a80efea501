#pragma once
// The handler a LandXML read hands to the parser: it owns one
// XmlParserBaseClass and passes every event on to it. A converter's own
// form derives from it and does its work after the passed-on endElement.
#include <cstdint>
#include <string>

#include "xmlreader/XmlParserBaseClass.h"

class XmlParser : public Platform::XmlContentHandler {
public:
    void SetContentHandler(Platform::XmlContentHandler* pInner) { m_oBase.SetContentHandler(pInner); }
    void SetElementToParse(uint8_t nElements) { m_oBase.SetElementToParse(nElements); }
    void GetAligmentData(std::string& sName, double& dStaStart, double& dLength) const {
        m_oBase.GetAligmentData(sName, dStaStart, dLength);
    }
    void GetChainages(double& dChStart, double& dChEnd, double& dProfileStart, double& dProfileEnd) const {
        m_oBase.GetChainages(dChStart, dChEnd, dProfileStart, dProfileEnd);
    }
    void SetHzAligmentTo(int nAligment) const { m_oBase.SetHzAligmentTo(nAligment); }
    void SetStaEquationsTo(int nAligment) const { m_oBase.SetStaEquationsTo(nAligment); }
    void SetStrLinesTo(int nAligment) const { m_oBase.SetStrLinesTo(nAligment); }
    void SetVtAligmentTo(int nAligment) const { m_oBase.SetVtAligmentTo(nAligment); }
    int32_t GetLinearUnits() const { return m_oBase.GetLinearUnits(); }
    std::string GetAligmentName() const { return m_oBase.AligmentName(); }
    bool HasFaults() const { return m_oBase.HasFaults(); }

    XmlParserBaseClass& Base() { return m_oBase; }
    const XmlParserBaseClass& Base() const { return m_oBase; }

    void startDocument() override { m_oBase.startDocument(); }
    void startElement(std::string_view name, const Platform::XmlAttributes& attributes) override {
        m_oBase.startElement(name, attributes);
    }
    void characters(std::string_view text) override { m_oBase.characters(text); }
    // A converter's form overrides this, calling it first.
    void endElement(std::string_view name) override { m_oBase.endElement(name); }
    void endDocument() override { m_oBase.endDocument(); }
    void fatalError(const Platform::XmlFatalError& error) override { m_oBase.fatalError(error); }
    bool TextInPieces() const override { return m_oBase.TextInPieces(); }

protected:
    XmlParserBaseClass m_oBase;
};

namespace LandXmlRead {

// Parses a LandXML file by its path through the handler. A file that cannot
// be opened or is not well-formed (the handler has shown its box then)
// raises an error whose description names the file and the reason; so does
// an error raised inside an event. A file of blanks only raises 20000 and
// one that does not begin with markup 10011, neither with a source and
// before the handler sees anything.
void ParseFile(const std::string& sPath, Platform::XmlContentHandler& handler);

// Reads the file's linear unit the way every converter does: a handler of
// its own with no parts to collect. 0 when the file names none.
int32_t ReadLinearUnits(const std::string& sPath);

}  // namespace LandXmlRead
