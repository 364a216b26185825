#pragma once
// What the tests of the analysis windows share: the program's windows made for each test, the
// document's functions set from definition texts, and the variables of every function and the
// globals as text, to show that evaluating for analysis leaves them as they were.

#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "engine/Function.h"
#include "plot/Plotter.h"
#include "ui/Mainunit.h"
#include "ui/ScriptedInteraction.h"
#include "ui/Windows.h"

class AnalysisWindows {
public:
    bool Open() {
        if (!folder.isValid())
            return false;
        if (!StartProgramIn(folder))
            return false;
        MainForm->show();
        return QTest::qWaitForWindowExposed(MainForm);
    }
    ~AnalysisWindows() { DestroyWindows(); }

    // The document's functions become f1, f2, ... with these definitions, and are drawn.
    static std::vector<curvix::MathFunc*> SetFunctions(const std::vector<std::string>& texts) {
        curvix::FuncList& list = *plotter->functions;
        while (list.Count() < static_cast<std::int32_t>(texts.size()))
            list.Add(new curvix::MathFunc());
        std::vector<curvix::MathFunc*> functions;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            functions.push_back(list[static_cast<std::int32_t>(i)]);
            functions.back()->SetName("f" + std::to_string(i + 1));
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            functions[i]->SetText(texts[i]);
        plotter->Redraw();
        return functions;
    }

    static std::string Variables() {
        std::string text;
        auto list = [&](const std::string& owner, const curvix::UserVars& store) {
            for (const curvix::Variable* variable : store.Variables()) {
                char value[64];
                std::snprintf(value, sizeof value, "%.21Lg", variable->value);
                text += owner + "." + variable->name + "=" + value + "\n";
            }
        };
        for (const curvix::MathFunc* function : *plotter->functions)
            list(function->name, function->vars);
        list("global", curvix::globalVars);
        return text;
    }

    QTemporaryDir folder;
    ScriptedInteraction user;
};
