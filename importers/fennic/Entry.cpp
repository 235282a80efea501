#include "importers/fennic/Entry.h"

#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/CLayers.h"
#include "framework/core/ST.h"
#include "importers/elvar/Entry.h"
#include "importers/fennic/FennicXmlParser.h"
#include "importers/common/EntryTrap.h"

namespace Fennic::Entry {

namespace {

THzFileState g_hzFile;

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::weakly_canonical(a, ec1);
    const auto cb = std::filesystem::weakly_canonical(b, ec2);
    if (ec1 || ec2) return a == b;
    return ca == cb;
}

}  // namespace

const THzFileState& HzFileState() { return g_hzFile; }
void ClearHzFileState() { g_hzFile = THzFileState{}; }

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    g_hzFile.bHzFileHasStrLns = false;
    return CommonEntry::Trapped(
        "ImportHzAligment",
        [&]() -> bool {
            XmlParser parser;
            parser.SetElementToParse(xpAlignment | xpSurface);
            parser.SetSourceName(ST::GetFileTitle(sPath));
            // Only counted: the stringlines themselves come from the stringline import.
            parser.SetCountOnly(true);
            LandXmlRead::ParseFile(sPath, parser);
            Elvar::Entry::RequireAlignment(parser, sPath);
            Elvar::Entry::TakePlan(parser, hz, staEq);
            sName = parser.RoadName();
            if (parser.StrLnCount() >= 2) {
                g_hzFile.bHzFileHasStrLns = true;
                g_hzFile.sHzFilePath = sPath;
                g_hzFile.sHzAligmentName = sName;
            }
            return UBound(hz) >= 1 && !parser.HasFaults();
        },
        &Elvar::Entry::ReportReadFailure);
}

bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    // Taken back if the second pass fails: the first pass's set is the answer then.
    struct TFirstPass {
        int16_t nCount = 0;
        std::vector<std::pair<int16_t, int16_t>> links;  // state and next piece of each stringline
        std::vector<TStrLnLayer> layers;
    } first;
    XmlParser parser;
    TStringLines& set = parser.Base().StrLinesInPlace();
    bool bSecondPass = false;
    const bool bRead = CommonEntry::Trapped(
        "ImportStrLnAligment",
        [&]() -> bool {
            parser.SetElementToParse(xpSurface);
            parser.SetSourceName(ST::GetFileTitle(sPath));
            LandXmlRead::ParseFile(sPath, parser);
            if (g_hzFile.bHzFileHasStrLns) {
                first.nCount = set.nCount;
                for (int i = 1; i <= set.nCount; ++i)
                    first.links.emplace_back(set.Lines[i].nState, set.Lines[i].nNextPiece);
                first.layers = set.Layers;
                bSecondPass = true;
                // The same file again would give every point list twice, each second
                // reading running back over the first: then only its alignments.
                const bool bSame = SameFile(sPath, g_hzFile.sHzFilePath);
                parser.ContinueWithNextFile();
                parser.SetElementToParse(bSame ? (xpAlignment | xpProfile) : (xpAlignment | xpProfile | xpSurface));
                parser.SetAligmentName(g_hzFile.sHzAligmentName);
                parser.SetSourceName(ST::GetFileTitle(g_hzFile.sHzFilePath));
                const int k = set.nCount;
                LandXmlRead::ParseFile(g_hzFile.sHzFilePath, parser);
                // A spare slot left at the end (no surface in this pass) is no layer.
                while (set.Layers.size() > 1 && set.Layers.back().sName.empty() && set.Layers.back().Indexes.empty())
                    set.Layers.pop_back();
                if (CLayers::HasStrLnLayers(set)) {
                    // What this pass began goes into the last layer as well; a piece of
                    // a stringline of the first pass stays under that stringline's layer.
                    TStrLnLayer& last = set.Layers.back();
                    last.Indexes.push_back(0);
                    for (int i = k + 1; i <= set.nCount; ++i) {
                        const int16_t nHead = HeadPiece(set, static_cast<int16_t>(i));
                        if (nHead > k) CLayers::AddStrLnToLayer(last, nHead);
                    }
                    last.Indexes.pop_back();
                }
            }
            bSecondPass = false;  // both passes done: nothing to take back
            // The parser ends here: its set is moved out, never copied.
            strLns = std::move(set);
            return strLns.nCount > 0;
        },
        &Elvar::Entry::ReportReadFailure);
    if (bSecondPass) {
        set.nCount = first.nCount;
        set.Lines.resize(static_cast<size_t>(first.nCount) + 1);
        for (int i = 1; i <= first.nCount; ++i)
            std::tie(set.Lines[i].nState, set.Lines[i].nNextPiece) = first.links[i - 1];
        set.Layers = std::move(first.layers);
        strLns = std::move(set);
    }
    return bRead;
}

}  // namespace Fennic::Entry
