#pragma once
#include <cstdint>

// One numbering for the entity the reader is in and, as combinable bits, for
// the kinds of entities chosen on a layer.
enum EntityKind : std::uint32_t {
    NONE = 0,
    VERTEX = 1,
    POINTS = 2,
    LINES = 4,
    POLYLINES = 8,
    LWPOLYLINE = 16,
    DTM = 32,
    ENDPOINTS = 64,
    BLOCKS = 128,
    INSERT = 256,
    ATTRIB = 4096,
    HEADER = 8192,
    SEQEND = 16384,
};
