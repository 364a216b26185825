#include "document/DocumentSnapshot.h"

#include "document/Document.h"
#include "engine/FreeGlobals.h"
#include "engine/Uservars.h"
#include "plot/Plotter.h"
#include "plot/ViewHistory.h"

namespace curvix {

std::string ContentSnapshot(Plotter& plotter) {
    const ViewPosition view = ViewOf(plotter);
    // The fields are set directly, so that nothing is drawn, and put back at once.
    plotter.centreX = plotter.centreY = plotter.scaleX = plotter.scaleY = 0.0L;
    std::string bytes = DocumentBytes(plotter, 0, 0);
    plotter.centreX = view.centreX;
    plotter.centreY = view.centreY;
    plotter.scaleX = view.scaleX;
    plotter.scaleY = view.scaleY;
    return bytes;
}

bool RestoreContent(std::string_view snapshot, Plotter& plotter) {
    const ViewPosition view = ViewOf(plotter);
    int clientHeight = 0;
    int clientWidth = 0;
    if (!LoadDocumentFromBytes(snapshot, plotter, clientHeight, clientWidth))
        return false;
    plotter.centreX = view.centreX;
    plotter.centreY = view.centreY;
    plotter.scaleX = view.scaleX;
    plotter.scaleY = view.scaleY;
    return true;
}

DocumentState StateOf(Plotter& plotter) {
    DocumentState state{ContentSnapshot(plotter), {}};
    for (const std::string& name :
         FreeGlobals({plotter.functions->begin(), plotter.functions->end()}))
        state.globals.push_back({name, globalVars.Get(name.substr(1))});
    return state;
}

bool RestoreState(const DocumentState& state, Plotter& plotter) {
    // What the globals need from the memory is taken first: each is set to the value it holds,
    // so that giving it the state's value afterwards cannot fail.
    std::vector<Variable*> slots;
    slots.reserve(state.globals.size());
    for (const GlobalValue& global : state.globals) {
        Variable* slot = globalVars.Slot(global.name.substr(1));
        UserVars::Assign(slot, slot->value);
        slots.push_back(slot);
    }
    if (!RestoreContent(state.content, plotter))
        return false;
    // A stored parameter gives its global its value again at the next drawing; one that is not
    // stored would keep the value a later step gave it.
    for (std::size_t i = 0; i < slots.size(); ++i)
        UserVars::Assign(slots[i], state.globals[i].value);
    return true;
}

} // namespace curvix
