#include "document/ResolveFileName.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "util/TextEncoding.h"

namespace curvix {

namespace {

// The capital of a small letter of the Latin, Greek and Cyrillic alphabets; any other character
// stays as it is. Enough for the names people give their documents, without a locale.
char32_t FoldCase(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x3C2) // final sigma
        return 0x3A3;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    // Latin Extended-A pairs each capital with the small letter after it, the capital on an even
    // code in two runs and on an odd one in the other two.
    bool evenCapitals = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapitals && c % 2 == 1) || (oddCapitals && c % 2 == 0))
        return c - 1;
    return c;
}

std::u32string Folded(std::string_view text) {
    std::u32string folded = Utf8CodePoints(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(path, error));
}

} // namespace

bool MatchesFileName(std::string_view patternText, std::string_view nameText) {
    const std::u32string pattern = Folded(patternText);
    const std::u32string name = Folded(nameText);
    // Greedy matching with one backtrack point: linear in practice, never exponential.
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::u32string::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::u32string::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') {
        ++p;
    }
    return p == pattern.size();
}

std::string ResolveFileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string pattern = path.substr(folder.size());
    if (pattern.empty()) {
        return {};
    }
    if (Exists(path)) {
        return path;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    if (error) {
        return {};
    }
    struct Match {
        std::u32string key;
        std::string stored;
        bool operator<(const Match& other) const {
            return key != other.key ? key < other.key : stored < other.stored;
        }
    };
    // Directory order is arbitrary; the first match in alphabetical order, case aside, makes the
    // answer repeatable and the one a user would pick from a sorted listing.
    std::vector<Match> matches;
    for (auto entry = std::filesystem::begin(entries);
         !error && entry != std::filesystem::end(entries); entry.increment(error)) {
        std::string stored = entry->path().filename().string();
        if (MatchesFileName(pattern, stored)) {
            matches.push_back({Folded(stored), std::move(stored)});
        }
    }
    if (matches.empty()) {
        return {};
    }
    return folder + std::min_element(matches.begin(), matches.end())->stored;
}

} // namespace curvix
