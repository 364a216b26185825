#pragma once
// A Plotter without a window, a host that records its messages, and a scratch folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/Document.h"
#include "plot/PaintBox.h"
#include "plot/Plotter.h"

namespace curvix::testing {

class HeadlessPaintBox final : public PaintBox {
public:
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void SetSize(std::int32_t w, std::int32_t h) override {
        width = w;
        height = h;
    }
    void Show(const Picture&) override {}

private:
    std::int32_t width = 271;
    std::int32_t height = 252;
};

struct Message {
    std::string text;
    std::string caption;
    DocumentIcon icon;
    bool operator==(const Message&) const = default;
};

inline void PrintTo(const Message& message, std::ostream* out) {
    static const char* const icons[] = {"error", "warning", "information"};
    *out << '"' << message.text << "\" / \"" << message.caption << "\" / "
         << icons[static_cast<int>(message.icon)];
}

class RecordingHost final : public DocumentHost {
public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     DocumentIcon icon) override {
        messages.push_back({text, caption, icon});
    }
    std::vector<Message> messages;
};

inline const Message kCannotCreate{kCannotCreateMessage, "Error", DocumentIcon::Error};
inline const Message kReadDenied{kReadDeniedMessage, "Error", DocumentIcon::Error};
inline const Message kUnrecognised{kUnrecognisedMessage, "Error", DocumentIcon::Warning};

// The message with the system's reason (an errno value) on its second line.
inline Message Because(Message message, int error) {
    message.text = WithSystemReason(message.text.c_str(), error);
    return message;
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("curvix-document-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // The open document as bytes: equal bytes mean every stored field is equal bit for bit.
    std::string Snapshot() const { return DocumentBytes(plotter, clientHeight, clientWidth); }

    // Adds a function with the given name and text at the end of the list.
    MathFunc& AddFunction(const std::string& name, const std::string& text) {
        auto* function = new MathFunc();
        plotter.functions->Add(function);
        function->SetName(name);
        function->SetText(text);
        return *function;
    }

    HeadlessPaintBox box;
    Plotter plotter{box};
    RecordingHost host;
    int clientHeight = 275;
    int clientWidth = 275;
    std::filesystem::path folder;
};

} // namespace curvix::testing
