/*
 * Holds the editing operations on the list of cant rows, whose fields are texts parsed to numbers
 * when needed. Add and Edit find their place by binary search over a station key in whole
 * thousandths and refuse a key that another row has. That search relies on sorted rows, so code
 * that fills the list directly calls SortStations afterwards. Sorting lets equal stations stand,
 * and DuplicateStations finds them by comparing neighbours.
 */
#include "editors/cant/clsCantTable.h"

#include <algorithm>
#include <cmath>

#include "editors/cant/CantCodes.h"
#include "editors/cant/Global.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"

namespace Ulmar {

void clsCantTable::SetCenterAligment(bool bOn) {
    bCenterAligment = bOn;
    // With the axis gone from the lists, a default of position 5 would point at no entry.
    if (!bOn && nDefaultRotation == kPlatformAxis) nDefaultRotation = 0;
}

double clsCantTable::Station(const TCantRow& row) { return ST::StrToDbl(row[0]); }

// Whole thousandths make stations comparable without floating-point noise: 12.3456 and 12.346 both
// give 12346 and count as the same station.
long long clsCantTable::StationKey(const TCantRow& row) { return std::llround(Station(row) * 1000.0); }

TCantRow clsCantTable::GenerateElement(const TEntryRow& e) const {
    const int d = EntryDecimals(nCantFormat);
    TCantRow r;
    r[0] = ST::DblToStr(ST::StrToDbl(e.sStation), 3);
    r[1] = ST::DblToStr(ST::StrToDbl(e.sCant), d);
    r[2] = bSuperWithRotation ? e.sRotationName : ST::DblToStr(ST::StrToDbl(e.sRight), d);
    r[3] = e.sInterpolationName;
    r[4] = e.sWidthExcess.empty() ? std::string() : ST::DblToStr(ST::StrToDbl(e.sWidthExcess), d);
    return r;
}

namespace {
struct ByKey {
    // equal_range compares row with key and key with row, hence the two overloads.
    bool operator()(const TCantRow& a, long long k) const { return clsCantTable::StationKey(a) < k; }
    bool operator()(long long k, const TCantRow& a) const { return k < clsCantTable::StationKey(a); }
};
}  // namespace

std::size_t clsCantTable::Add(TCantRow row) {
    const long long k = StationKey(row);
    auto range = std::equal_range(rows.begin(), rows.end(), k, ByKey{});
    if (range.first != range.second) Err::Raise(Global::kElmExist, "The station is already in the table");
    auto it = rows.insert(range.second, std::move(row));
    return static_cast<std::size_t>(it - rows.begin());
}

std::size_t clsCantTable::Edit(std::size_t n, TCantRow row) {
    if (n >= rows.size()) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
    // The clash test runs before anything is erased, so a refused edit leaves the table as it was;
    // row n itself may keep its key. The new place is sought after the erase, which shifts the
    // later rows.
    const long long k = StationKey(row);
    auto range = std::equal_range(rows.begin(), rows.end(), k, ByKey{});
    for (auto it = range.first; it != range.second; ++it)
        if (static_cast<std::size_t>(it - rows.begin()) != n)
            Err::Raise(Global::kElmExist, "The station is already in the table");
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(n));
    auto pos = std::upper_bound(rows.begin(), rows.end(), k, ByKey{});
    auto it = rows.insert(pos, std::move(row));
    return static_cast<std::size_t>(it - rows.begin());
}

void clsCantTable::Delete(std::size_t n) {
    if (n >= rows.size()) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(n));
}

bool clsCantTable::SortStations() {
    // Keys once: a comparison must not parse text again and again.
    std::vector<std::pair<double, std::size_t>> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys[i] = {Station(rows[i]), i};
    auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(keys.begin(), keys.end(), less)) return false;
    // Stable, so rows with equal stations keep their order.
    std::stable_sort(keys.begin(), keys.end(), less);
    // Rows move along the permutation's cycles in place: no second table.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].second == i) continue;
        // Stations 30, 10, 20 give the sources 1, 2, 0: row 0 is held, row 1 moves to 0, row 2 to
        // 1, and the held row lands in 2. Setting second to its own index marks a slot as done.
        TCantRow held = std::move(rows[i]);
        std::size_t j = i;
        while (keys[j].second != i) {
            const std::size_t from = keys[j].second;
            rows[j] = std::move(rows[from]);
            keys[j].second = j;
            j = from;
        }
        rows[j] = std::move(held);
        keys[j].second = j;
    }
    return true;
}

std::vector<std::string> clsCantTable::DuplicateStations() const {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const long long k = StationKey(rows[i]);
        if (k != StationKey(rows[i - 1])) continue;
        if (i >= 2 && StationKey(rows[i - 2]) == k) continue;  // reported already
        out.push_back(ST::DblToStr(static_cast<double>(k) / 1000.0, 3));
    }
    return out;
}

void clsCantTable::ChangeCantFormat(int nNew) {
    // The old factor is read before nCantFormat changes. The combined factor goes through
    // millimetres: metres to inches is 1000 * 0.0393700787 = 39.37, so 0.15 becomes 5.906.
    const double f = CantFormat(nCantFormat).dToMm;
    nCantFormat = nNew;
    const TCantFormat& to = CantFormat(nNew);
    const double k = to.dFromMm * f;
    auto conv = [&](std::string& s) { s = ST::DblToStr(ST::StrToDbl(s) * k, to.nDecimals); };
    for (TCantRow& r : rows) {
        conv(r[4]);
        conv(r[1]);
        // In the by-curve form the third field is a rotation point name and must not be parsed as
        // a number.
        if (!bSuperWithRotation) conv(r[2]);
    }
}

std::vector<std::string> clsCantTable::RowsWithoutRotationPoint() const {
    std::vector<std::string> out;
    if (!bSuperWithRotation) return out;
    // A row listed here would be saved without its rotationPoint attribute, which LoadFromXml
    // requires in this form.
    for (const TCantRow& r : rows)
        if (RotationPointFind(r[2]) < 0) out.push_back(r[0]);
    return out;
}

}  // namespace Ulmar
