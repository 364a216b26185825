#include "ui/Windows.h"

#include "ui/Aboutunit.h"
#include "ui/Getfunction.h"
#include "ui/Mainunit.h"
#include "ui/Optionsunit.h"
#include "ui/Settingsunit.h"

void CreateWindows() {
    MainForm = new TMainForm;
    FuncEditor = new TFuncEditor(MainForm);
    AboutFrm = new TAboutFrm(MainForm);
    SettingsForm = new TSettingsForm(MainForm);
    OptionsForm = new TOptionsForm(MainForm);
}

void DestroyWindows() {
    delete OptionsForm;
    OptionsForm = nullptr;
    delete SettingsForm;
    SettingsForm = nullptr;
    delete AboutFrm;
    AboutFrm = nullptr;
    delete FuncEditor;
    FuncEditor = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
