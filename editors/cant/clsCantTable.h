#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The cant table of one track with the track's settings: what the editor's
// window shows, as plain data. Rows hold the texts of the table's five
// columns; the window renders them and sends the user's commands here.
namespace Ulmar {

// station, cant (or left cant), rotation point name (or right cant),
// interpolation name, width excess.
using TCantRow = std::array<std::string, 5>;

// One row as the entry row under the table gives it.
struct TEntryRow {
    std::string sStation, sCant, sRight, sWidthExcess;  // box texts; "" = empty box
    std::string sRotationName;                          // text shown in the rotation-point list
    std::string sInterpolationName;                     // text shown in the interpolation list
};

class clsCantTable {
public:
    // Track settings (list positions of the track frame's lists).
    double dGauge = 1.435;
    double dBase = 1.5;
    int nCantFormat = 0;       // 0 mm, 1 m, 2 in
    int nDefaultRotation = 0;  // -1: none selected
    int nChainageType = 0;
    int nDefaultInterpolation = 0;
    int nWidthExcess = 2;
    bool bCoPlane = false;
    bool bSuperWithRotation = true;  // by curve; false: left and right cant
    bool bCenterAligment = false;    // the platform axis is in the rotation lists

    std::vector<TCantRow> rows;

    // The platform axis joins or leaves the rotation lists; a default that
    // pointed at it falls back to the inside rail.
    void SetCenterAligment(bool bOn);

    // Station of a row as a number, and at the shown precision (3 decimals).
    static double Station(const TCantRow& row);
    static long long StationKey(const TCantRow& row);

    // The row text of the entry row (five fields); decimals by the format.
    TCantRow GenerateElement(const TEntryRow& entry) const;
    // Adds in station order; error 10009 when the station is taken. Answers the row's index.
    std::size_t Add(TCantRow row);
    // Replaces row n, refusing a station another row has; the table stays
    // sorted. Answers the row's new index.
    std::size_t Edit(std::size_t n, TCantRow row);
    void Delete(std::size_t n);
    // Stable sort by station; true when the order changed.
    bool SortStations();
    // Stations shown more than once (3 decimals), each once, in order.
    std::vector<std::string> DuplicateStations() const;

    // Converts the cant columns to another format.
    void ChangeCantFormat(int nNew);

    // Stations of the by-curve form without a known rotation point.
    std::vector<std::string> RowsWithoutRotationPoint() const;
};

}  // namespace Ulmar
