#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

// The cant (superelevation) table of one rail track, read from the cant file
// that the rail cant editor writes. The rails it implies, their export and the
// coplanar double track are computed from it.

enum eRotationPoint : int32_t {
    rpNone = 0,
    rpInsideRail = 1,
    rpOutsideRail = 2,
    rpCenter = 3,
    rpLeftRail = 4,
    rpRightRail = 5
};

enum eStationType : int32_t { stCentreline = 0, stChainageCentreline = 1 };

enum eCantInterpolation : int32_t { ciLinear = 0, ciCubic = 1, ciReverseCurve = 2 };

enum eWidthExcessType : int32_t { weHighestRail = 0, weLowestRail = 1, weHalfToBothRails = 2 };

// Lower-rail codes of the rail computations.
enum eLowerRail : int16_t { lrNone = 0, lrUndetermined = 1, lrLeft = 2, lrRight = 3 };

struct TCantStation {
    double station = 0;           // chainage, job unit
    double appliedCant = 0;       // single-cant form
    double appliedCantLeft = 0;   // two-rail form
    double appliedCantRight = 0;  // two-rail form
    double widthExcess = 0;
    int32_t rotationPoint = rpNone;  // always 0 in the two-rail form
    int32_t cantInterpolation = ciLinear;
};

class clsSuperelevation {
public:
    // What the rail computations read of a track's alignment, fetched from the
    // store once per operation so that a long export does not copy the store's
    // lists at every chainage.
    struct TTrackData {
        uint8_t nAligment = 0;
        THzElements Hz;           // the track's own elements: signed radius at a chainage
        bool bHasHeight = false;  // a profile gives the centre-line height
        TVtElements Vt;           // that profile: the alignment's own, else the chosen stringline's
    };

    double GetChainageStart() const;
    double GetChainageEnd() const;

    void IsCoplaneTrack(bool isCoplane) { m_bIsCoplaneTrack = isCoplane; }
    bool IsCoplaneTrack() const { return m_bIsCoplaneTrack; }
    eStationType StationType() const { return m_eStationType; }
    const std::string& Version() const { return m_sVersion; }

    void GetChainages(std::vector<double>& m_dChainage) const;

    double GetSlopeInChainage(double dChainage) const;
    int16_t GetLowerRailFromCanTable(uint8_t nAligment, double dCh) const;
    int16_t GetLowerRailSmart(uint8_t nAligment, double dCh) const;

    // targetUnit is an eLinearUnits code (0: no conversion).
    bool Import(const std::string& sFileName, int32_t targetUnit);

    // Writes the rails as cross sections. True when at least one section was
    // written; the chainages written come back in the two outputs.
    bool ExportToLandXml(double& rChainageStart, double& rChainageEnd, const std::string& sCrossSectName,
                         uint8_t nAligment, double dChStart, double dChEnd) const;
    bool ComputeRails(uint8_t nAligment, double dCh, double& dHosClLft, double& dHosClRgt, double& dHgtLft,
                      double& dHgtRgt) const;

    bool CalcHeightVtAligmentCoplane(uint8_t nAligment, double dChainage, double dOffset, double& dHeightCL,
                                     bool bIsVtAligmentSourceChainageCL) const;
    // Re-expresses the station chainages measured on nAligmentFrom as chainages
    // of nAligmentTo. False (reported) when the table is left without stations
    // or the alignments lack horizontal elements.
    bool ProjectChainagesFromAlgimentToAligment(uint8_t nAligmentFrom, uint8_t nAligmentTo);

    // True when the last Import or projection found the stations out of order
    // and sorted them; the import step shows it as a warning.
    bool StationsWereSorted() const { return m_bStationsSorted; }

    // Read access for checks and tests.
    const std::vector<TCantStation>& Stations() const { return stations; }
    double Gauge() const { return gauge; }
    double SuperelevationBase() const { return superelevationBase; }
    eRotationPoint RotationPoint() const { return rotationPoint; }
    eWidthExcessType WidthExcessType() const { return widthExcessType; }
    int32_t LinearUnit() const { return m_nTargetUnit; }

    static eRotationPoint ParseRotationPoint(const std::string& s);
    static eStationType ParseStationType(const std::string& s);
    static eCantInterpolation ParseCantInterpolation(const std::string& s);
    static eWidthExcessType ParseWidthExcessType(const std::string& s);
    static double InterpolateCant(double x, double x1, double x2, double y1, double y2, int32_t kind);

private:
    int32_t FindCantStation(double dCh) const;
    // The wizard's choices the rail computations read: the stringline chosen
    // for a track (empty without a wizard) and the rail vertical definition.
    static std::string ChosenStringline(uint8_t nAligment);
    static int VtDefAlignment();
    static TTrackData MakeTrack(uint8_t nAligment, bool bNeedHeight);
    static double RadiusAt(const TTrackData& track, double dCh);
    // The found station with its cants (and, when bWidthExcess, its width
    // excess) carried to dCh.
    TCantStation ValuesAt(int32_t nIndex, double dCh, bool bWidthExcess) const;
    int16_t LowerRailAt(const TTrackData& track, double dCh) const;
    int16_t LowerRailSmartAt(const TTrackData& track, double dCh) const;
    // Raises on failure; the public operations trap.
    bool RailsAt(const TTrackData& track, double dCh, double& dHosClLft, double& dHosClRgt, double& dHgtLft,
                 double& dHgtRgt) const;
    void SortStations();

    double gauge = 0;
    double superelevationBase = 0;
    eRotationPoint rotationPoint = rpNone;
    bool m_bIsCoplaneTrack = false;
    eStationType m_eStationType = stCentreline;
    eWidthExcessType widthExcessType = weHighestRail;
    std::string m_sVersion;
    std::vector<TCantStation> stations;

    int32_t m_nTargetUnit = 0;
    bool m_bStationsSorted = false;
};

// While one is alive, the coplanar correction takes both tracks' plans and the
// other track's start index from one copy made at its first use, instead of
// copying and scanning them for every point. Open one per profile generation;
// the plans must not change while it lives.
class CoplaneGeneration {
public:
    CoplaneGeneration();
    ~CoplaneGeneration();
    CoplaneGeneration(const CoplaneGeneration&) = delete;
    CoplaneGeneration& operator=(const CoplaneGeneration&) = delete;

private:
    bool m_bOwner = false;  // a nested one leaves the outer one's copy alone
};
