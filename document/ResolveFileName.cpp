#include "document/ResolveFileName.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace curvix {

namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

bool MatchesFileName(std::string_view pattern, std::string_view name) {
    // Greedy matching with one backtrack point: linear in practice, never exponential.
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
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
    if (IsFile(path)) {
        return path;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    if (error) {
        return {};
    }
    // Directory order is arbitrary; the first match in name order makes the answer repeatable.
    std::vector<std::string> matches;
    for (auto entry = std::filesystem::begin(entries);
         !error && entry != std::filesystem::end(entries); entry.increment(error)) {
        std::string stored = entry->path().filename().string();
        if (MatchesFileName(pattern, stored) && IsFile(entry->path())) {
            matches.push_back(std::move(stored));
        }
    }
    if (matches.empty()) {
        return {};
    }
    return folder + *std::min_element(matches.begin(), matches.end());
}

} // namespace curvix
