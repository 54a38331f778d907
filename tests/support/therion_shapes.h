// The lines of a map as Therion draws them, from the shapefile of its `export map -fmt esri`
// (lines2d.shp with its table lines2d.dbf): every line of every scrap, transformed into survey
// coordinates (metres), its curves as polylines.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TherionLine {
    std::map<std::string, std::string> fields;  // "_TYPE", "_SUBTYPE", ...
    std::vector<std::pair<double, double>> points;
};

namespace therion_shapes {

inline uint32_t little32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
    return v;
}

inline uint32_t big32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
    return v;
}

inline double little64(const std::string& b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

}  // namespace therion_shapes

// `shp` and `dbf` are the bytes of the two files; one entry per polyline shape, in file order.
inline std::vector<TherionLine> therionLines(const std::string& shp, const std::string& dbf) {
    using namespace therion_shapes;
    std::vector<TherionLine> out;
    // The table: a header with the record count and sizes, field descriptors up to 0x0D, then
    // fixed-width records, each behind a deletion flag.
    const uint32_t records = little32(dbf, 4);
    const size_t headerSize = little32(dbf, 8) & 0xffff, recordSize = little32(dbf, 10) & 0xffff;
    std::vector<std::pair<std::string, size_t>> columns;
    for (size_t at = 32; dbf.at(at) != 0x0d; at += 32) {
        const size_t width = static_cast<unsigned char>(dbf.at(at + 16));
        columns.emplace_back(dbf.substr(at, 11).c_str(), width);
    }
    std::vector<std::map<std::string, std::string>> rows;
    for (uint32_t r = 0; r < records; ++r) {
        size_t at = headerSize + r * recordSize + 1;
        std::map<std::string, std::string> row;
        for (const auto& [name, width] : columns) {
            std::string value = dbf.substr(at, width);
            value.erase(value.find_last_not_of(' ') + 1);
            value.erase(0, value.find_first_not_of(' '));
            row[name] = value;
            at += width;
        }
        rows.push_back(row);
    }
    // The shapes: a 100-byte header, then records of a big-endian number and length (in 16-bit
    // words) around a little-endian shape: type, box, part and point counts, parts, points.
    size_t row = 0;
    for (size_t at = 100; at + 8 <= shp.size(); ++row) {
        const size_t length = big32(shp, at + 4) * 2;
        const size_t shape = at + 8;
        at = shape + length;
        const uint32_t type = little32(shp, shape);
        if (type != 3 && type != 13 && type != 23) continue;  // polylines, with z or measures
        const uint32_t parts = little32(shp, shape + 36), points = little32(shp, shape + 40);
        TherionLine line;
        if (row < rows.size()) line.fields = rows[row];
        const size_t first = shape + 44 + 4 * parts;
        for (uint32_t i = 0; i < points; ++i) {
            const size_t point = first + 16 * i;
            line.points.emplace_back(little64(shp, point), little64(shp, point + 8));
        }
        out.push_back(line);
    }
    return out;
}
