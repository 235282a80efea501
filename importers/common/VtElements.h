#pragma once
// Building a profile in the store's element form, as the profile readers do.
#include "framework/alignment/AlignmentTypes.h"

namespace VtElements {

// Appends an element numbered after the last one (vt is 1-based, sized).
void AppendVt(TVtElements& vt, double dStation, double dHeight, double dGrade, double dRadius, double dLength);
// Appends the closing vertex where the last element ends: its chainage plus
// the length (a circle's too), the height there, grade, radius and length 0.
// Raises when that height is not a finite number; does nothing to a list
// without elements.
void AppendClosingVertex(TVtElements& vt);
// The element from dDistance along it on (0 <= dDistance <= its length):
// the same grade line, circle or parabola, started later. Where touching
// curves overlap by rounding, the next one starts on its own curve where the
// one before ended, so that no element is stored going back.
TVtElement StartLater(const TVtElement& el, double dDistance);
// Elements that a conversion left overlapping by rounding made to touch:
// a grade line of negative length is dropped, an element that starts before
// the one before ends starts on its own curve there (the closing vertex at
// that end); a curve wholly behind the end of the one before is kept whole
// and the one before cut to end where it starts (one that starts no later
// than the one before raises). Overlaps beyond rounding are the reader's to
// refuse first.
void MeetWhereTheyOverlap(TVtElements& vt);
// The elements before an element that starts at dStation, before they end
// by what the reader allowed as rounding, cut to end there (one of no length
// just past it moves back to it): the reader keeps the later element as
// printed where its own row fixes its start. vt is 1-based.
void CutToMeet(TVtElements& vt, double dStation);
// The grade of a circular curve (length < 0) dDistance from its start.
double CircleGrade(const TVtElement& el, double dDistance);

}  // namespace VtElements
