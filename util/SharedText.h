#pragma once
// A holder of a text that keeps each distinct text once for the whole process: a holder is four
// bytes, and a million holders of one name share one copy of it. The copy goes when its last
// holder lets go. Single-threaded, like the engine that holds its names this way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace curvix {

class SharedText {
public:
    SharedText() = default;
    ~SharedText() { Release(); }
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    // Holds text from now on; std::bad_alloc leaves the holder as it was.
    void Assign(std::string_view text);

    explicit operator bool() const { return id != 0; }
    // The text held, or null; it stays where it is while anybody holds it.
    const std::string* get() const;
    const std::string& operator*() const { return *get(); }
    const std::string* operator->() const { return get(); }
    friend bool operator==(const SharedText& holder, std::nullptr_t) { return !holder; }

private:
    void Release();

    std::uint32_t id = 0; // 0: nothing held; else one more than the text's place in the table
};

} // namespace curvix
