#pragma once
// Tolerance checks of imported data and the log of what they found, for the
// importing page: one group per imported item, holding its fault items, and
// the report of a group as a fixed-width table.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

enum eCheckType : int32_t {
    ctHorizontal = 1,
    ctVertical = 2,
    ctTunnel = 3,
    ctCrossSections = 4,
    ctSuperelevation = 5,
};

struct TCheckItem {
    double dChainage = 0.0;
    double dX = 0.0;
    double dY = 0.0;
    double dZ = 0.0;
    double dValue = 0.0;  // never shown
    bool bFault = false;
    std::string sDescription;
};

struct TCheckGroup {
    eCheckType eType = ctHorizontal;
    std::string sText;              // the importing tree's node text
    std::vector<TCheckItem> Items;  // 0-based; a new group holds one empty item
    int32_t nFaults = 0;
};

namespace CAligmentCheck {

// Empties the log: one empty group, no current group.
void InitAligmentCheck();
// Opens a group and makes it current. Answers its index, which the importing
// page keeps with the node to find the report again.
int AddCheckGroup(const std::string& sText, eCheckType eType);
// Adds an item to the current group; raises the subscript error when no
// group was opened.
void AddCheckItem(double dChainage, bool bFault, double dX, double dY, double dZ, double dValue,
                  const std::string& sDescription);

// Continuity of horizontal elements within the tolerance, zero-length
// transitions and arcs without a usable centre. Answers the current group's
// fault count, -1 after a reported error.
int32_t CheckAligmentHz(const THzElements& hz, double dTolerance);
// Heights at the ends of vertical curves against the next element's height.
int32_t CheckAligmentVt(const TVtElements& vt, double dTolerance);
// Tunnel profile and cant station chainages (as the tunnel profile set and
// the cant table list them) within the profile's chainage range. True when
// the current group holds a fault, or after an error (reported nowhere).
// A profile list that was never sized is an error for the tunnel check and
// passes the cant check.
bool CheckAligmentTnl(const TVtElements& vt, const std::vector<double>& chainages);
bool CheckAligmentSup(const TVtElements& vt, const std::vector<double>& chainages);

// Report of the first group whose text equals sNodeText and whose type fits
// the last two characters of sNodeKey ("Hz", "Vt", "Cr"); empty when none.
std::string GetCheckReport(const std::string& sNodeText, const std::string& sNodeKey);
// Report of the group of that index; empty when there is none.
std::string GetCheckReportByIndex(int nGroup);
// The same with the length unit in the column headings ("Chainage (m)").
std::string GetCheckReportByIndex(int nGroup, const std::string& sUnit);

const std::vector<TCheckGroup>& CheckGroups();

}  // namespace CAligmentCheck
