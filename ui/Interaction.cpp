#include "ui/Interaction.h"

#include "ui/QtInteraction.h"

namespace {

Interaction* installedInteraction = nullptr;

} // namespace

Interaction& CurrentInteraction() {
    static QtInteraction qtInteraction;
    return installedInteraction ? *installedInteraction : qtInteraction;
}

void SetInteraction(Interaction* interaction) {
    installedInteraction = interaction;
}
