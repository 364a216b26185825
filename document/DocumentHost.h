#pragma once
// What the document reader and writer need from the program around them. The main window
// implements it with message boxes; tests and the command-line tool record or print the messages.

#include <string>

namespace curvix {

enum class DocumentIcon {
    Error,       // the stop sign
    Warning,     // the exclamation mark
    Information, // the "i"
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // A modal message with one OK button.
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             DocumentIcon icon) = 0;
};

} // namespace curvix
