#pragma once
// Small helpers of the writer tests: the picture of the metafile golden tests, little-endian words
// out of a byte string, and a scratch folder that is removed afterwards.

#include "plot/Canvas.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace curvix::testing {

// A 4 x 3 picture: background, one red line across row 1, the hollow border.
inline void SmallPicture(Canvas& c) {
    c.SetBrushColour(0xF9FFF9);
    c.FillRect(0, 0, 4, 3);
    c.SetPenColour(0x0000FF);
    c.MoveTo(0, 1);
    c.LineTo(4, 1);
    c.SetBrushClear();
    c.Rectangle(0, 0, 4, 3);
}

inline std::vector<std::uint32_t> Words32(const std::string& bytes, std::size_t from,
                                          std::size_t to) {
    std::vector<std::uint32_t> words;
    for (std::size_t i = from; i + 4 <= to; i += 4) {
        std::uint32_t w = 0;
        for (int k = 3; k >= 0; --k) {
            w = (w << 8) | static_cast<std::uint8_t>(bytes[i + k]);
        }
        words.push_back(w);
    }
    return words;
}

inline std::vector<std::uint16_t> Words16(const std::string& bytes, std::size_t from,
                                          std::size_t to) {
    std::vector<std::uint16_t> words;
    for (std::size_t i = from; i + 2 <= to; i += 2) {
        words.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                   (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    }
    return words;
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    const std::filesystem::path& Path() const { return path; }
    // Names of the files in the folder, to show that no temporary file was left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path path;
};

} // namespace curvix::testing
