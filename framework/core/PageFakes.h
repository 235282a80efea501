/*
 * Supplies in-memory versions of the page interfaces, so that code driving the wizard can run
 * without a window. A test fills the public fields with the answers it wants, runs the code, then
 * reads back what was recorded. FakeWizardWindow owns a FakeFiles and a FakeSelectStrLns and hands
 * out references to them, so choices set there are what the driven code sees. The progress,
 * exporting and page-controller fakes stand alone.
 */
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/PageServices.h"

// Recording stand-ins for the page services, for tests of code that drives
// pages without widgets.

class FakeProgress : public IctlProgress {
public:
    void SetRanges(double dMin, double dMax) override {
        ranges.emplace_back(dMin, dMax);
        // Restarts the count behind nCancelAfterValues. A cancel already recorded stays, as
        // bCancel is not reset here.
        values.clear();
    }
    void SetValue(double dValue) override {
        values.push_back(dValue);
        // With nCancelAfterValues at 3, the third value since the last SetRanges sets bCancel; at
        // 0 no cancel is triggered here.
        if (nCancelAfterValues > 0 && static_cast<int>(values.size()) >= nCancelAfterValues) bCancel = true;
    }
    void Info(const std::string& sText) override { infos.push_back(sText); }
    bool CancelPressed() const override { return bCancel; }

    std::vector<std::pair<double, double>> ranges;
    std::vector<double> values;  // since the last SetRanges
    std::vector<std::string> infos;
    bool bCancel = false;
    int nCancelAfterValues = 0;  // > 0: Cancel is "clicked" once this many values were set
};

class FakeExporting : public IctlExporting {
public:
    struct Entry {
        std::string sKey;
        std::string sText;
        std::string sParentKey;  // empty for a top-level entry
        int16_t nItemData = 0;
        bool bTicked = true;
    };

    std::string AddLayer(const std::string& sLayerName, int16_t lItemData) override {
        // The substitute number counts stringlines as well as layers: after one layer with two
        // stringlines, -1 gives 3 and the key "@L-3".
        int16_t n = lItemData < 0 ? static_cast<int16_t>(entries.size()) : lItemData;
        std::string key = "@L-" + std::to_string(n);
        entries.push_back({key, sLayerName, "", n, true});
        return key;
    }
    std::string AddStringline(const std::string& sLayerKey, const std::string& sName, int16_t lItemData) override {
        // Item data 7 under "@L-1" gives "@L-1@S-7". The parent key is not looked up, and adding
        // the same pair again makes a second entry with the same key.
        std::string key = sLayerKey + "@S-" + std::to_string(lItemData);
        entries.push_back({key, sName, sLayerKey, lItemData, true});
        return key;
    }
    void LayersVisible(bool bVisible) override { bLayersVisible = bVisible; }
    std::string GetSelectedLayersIdx() const override { return Selected(true); }
    std::string GetSelectedStringlinesIdx() const override { return Selected(false); }

    // Changes each entry that has this key and ignores an unknown key. Ticking a layer leaves its
    // stringlines as they are.
    void Tick(const std::string& sKey, bool bTicked) {
        for (auto& e : entries)
            if (e.sKey == sKey) e.bTicked = bTicked;
    }

    std::vector<Entry> entries;
    bool bLayersVisible = false;

private:
    // Lists ticked layers or ticked stringlines in the order they were added. Repeated item data
    // is dropped for stringlines only: 3, 5, 3 gives "$3$5$". A ticked stringline counts even when
    // its layer is not ticked.
    std::string Selected(bool bLayers) const {
        std::string out;
        std::vector<int16_t> seen;
        for (const auto& e : entries) {
            if (e.sParentKey.empty() != bLayers || !e.bTicked) continue;
            if (!bLayers) {
                bool dup = false;
                for (int16_t s : seen) dup = dup || s == e.nItemData;
                if (dup) continue;
                seen.push_back(e.nItemData);
            }
            out += "$" + std::to_string(e.nItemData);
        }
        return out.empty() ? out : out + "$";
    }
};

class FakeFiles : public IctlFiles {
public:
    struct Slot {
        bool bSelected = false;
        std::string sFile;
    };

    int16_t PagesTot() const override { return nPages; }
    bool IsSelected(int16_t nPage, int16_t nFile) const override {
        return InRange(nPage, nFile) && slots[nPage - 1][nFile - 1].bSelected;
    }
    std::string GetFile(int16_t nPage, int16_t nFile) const override {
        return InRange(nPage, nFile) ? slots[nPage - 1][nFile - 1].sFile : std::string();
    }
    int16_t VtDefAlignment() const override { return nVtDef; }

    // Page and file count from 1 and are not checked, so nPage must be 1 to 3 and nFile 1 to 4. A
    // slot on a page above nPages is stored, but reads as empty until nPages is raised.
    void Set(int16_t nPage, int16_t nFile, std::string sFile, bool bSelected = true) {
        slots[nPage - 1][nFile - 1] = {bSelected, std::move(sFile)};
    }

    int16_t nPages = 1;
    int16_t nVtDef = 0;
    std::array<std::array<Slot, 4>, 3> slots{};

private:
    bool InRange(int16_t nPage, int16_t nFile) const {
        // The fixed limits 3 and 4 are the size of slots and keep the index inside it even when
        // nPages is set higher.
        return nPage >= 1 && nPage <= nPages && nPage <= 3 && nFile >= 1 && nFile <= 4;
    }
};

class FakeSelectStrLns : public IctlSelectStrLns {
public:
    std::string GetSelected(uint8_t nPage, uint8_t nCtrl) const override {
        // Uses find because operator[] would insert a missing pair and cannot be called on a const
        // map. A chooser without an entry answers empty text.
        auto it = chosen.find({nPage, nCtrl});
        return it == chosen.end() ? std::string() : it->second;
    }
    std::map<std::pair<int, int>, std::string> chosen;
};

class FakeWizardWindow : public IfrmWizard {
public:
    void AddPage(ePage nPage) override { pages.push_back(nPage); }
    IctlFiles& ctlFiles() override { return files; }
    IctlSelectStrLns& ctlSelectStrLn() override { return selectStrLn; }

    // Starts with the job-type page already listed; AddPage appends after it.
    std::vector<int> pages{ePageJobType};
    FakeFiles files;
    FakeSelectStrLns selectStrLn;
};

// A page controller that records the calls and answers as told.
class FakePageController : public IclsWizard {
public:
    bool IntroPage(int nPage) override {
        // Recorded before answer runs, so the callable, which gets just the page number for both
        // methods, can look at calls.back() to tell entering from leaving. Without a callable the
        // move is allowed.
        calls.push_back("IntroPage " + std::to_string(nPage));
        return answer ? answer(nPage) : true;
    }
    bool ExitPage(int nPage) override {
        calls.push_back("ExitPage " + std::to_string(nPage));
        return answer ? answer(nPage) : true;
    }
    std::vector<std::string> calls;
    std::function<bool(int)> answer;
};
