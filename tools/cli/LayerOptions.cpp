#include "tools/cli/LayerOptions.h"

#include <langinfo.h>
#include <locale.h>

#include "util/NumberText.h"

namespace curvix::cli {

namespace {

struct CornerName {
    const char* name;
    LegendCorner corner;
};

constexpr CornerName kCorners[] = {
    {"top-left", LegendCorner::TopLeft},
    {"top-right", LegendCorner::TopRight},
    {"bottom-left", LegendCorner::BottomLeft},
    {"bottom-right", LegendCorner::BottomRight},
};

} // namespace

LayerOption TakeLayerOption(const std::string& argument, PictureLayers& layers,
                            std::string& error) {
    if (argument == "--axis-numbers") {
        layers.axisNumbers = true;
        return LayerOption::Taken;
    }
    if (argument == "--pi-labels") {
        layers.axisNumbers = true;
        layers.piLabels = true;
        return LayerOption::Taken;
    }
    if (argument == "--smooth") {
        layers.smoothCurves = true;
        return LayerOption::Taken;
    }
    if (argument == "--legend") {
        layers.legend = LegendCorner::TopRight;
        return LayerOption::Taken;
    }
    const std::string prefix = "--legend=";
    if (argument.rfind(prefix, 0) != 0)
        return LayerOption::NotOne;
    const std::string corner = argument.substr(prefix.size());
    for (const CornerName& known : kCorners) {
        if (corner == known.name) {
            layers.legend = known.corner;
            return LayerOption::Taken;
        }
    }
    error = "--legend takes top-left, top-right, bottom-left or bottom-right: " + corner;
    return LayerOption::Wrong;
}

char EnvironmentDecimalSeparator() {
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (locale == locale_t{})
        return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = UsableDecimalSeparator(radix != nullptr ? radix : "");
    freelocale(locale);
    return separator;
}

} // namespace curvix::cli
