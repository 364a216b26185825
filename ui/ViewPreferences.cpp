#include "ui/ViewPreferences.h"

#include <QSettings>

#include "ui/LocaleSeparator.h"

namespace {

struct CornerKey {
    curvix::LegendCorner corner;
    const char* key;
};

constexpr CornerKey cornerKeys[] = {
    {curvix::LegendCorner::TopLeft, "top-left"},
    {curvix::LegendCorner::TopRight, "top-right"},
    {curvix::LegendCorner::BottomLeft, "bottom-left"},
    {curvix::LegendCorner::BottomRight, "bottom-right"},
};

QSettings UserSettings() {
    return QSettings(QStringLiteral("Curvix"), QStringLiteral("Curvix"));
}

} // namespace

ViewPreferences LoadViewPreferences() {
    const QSettings settings = UserSettings();
    ViewPreferences preferences;
    preferences.axisNumbers = settings.value(QStringLiteral("View/AxisNumbers"), true).toBool();
    preferences.piLabels = settings.value(QStringLiteral("View/PiLabels"), false).toBool();
    preferences.legend = settings.value(QStringLiteral("View/Legend"), false).toBool();
    const QString corner = settings.value(QStringLiteral("View/LegendCorner")).toString();
    for (const CornerKey& known : cornerKeys)
        if (corner == QLatin1String(known.key))
            preferences.legendCorner = known.corner;
    preferences.smoothCurves = settings.value(QStringLiteral("View/SmoothCurves"), false).toBool();
    return preferences;
}

void StoreViewPreferences(const ViewPreferences& preferences) {
    QSettings settings = UserSettings();
    settings.setValue(QStringLiteral("View/AxisNumbers"), preferences.axisNumbers);
    settings.setValue(QStringLiteral("View/PiLabels"), preferences.piLabels);
    settings.setValue(QStringLiteral("View/Legend"), preferences.legend);
    for (const CornerKey& known : cornerKeys)
        if (preferences.legendCorner == known.corner)
            settings.setValue(QStringLiteral("View/LegendCorner"), QLatin1String(known.key));
    settings.setValue(QStringLiteral("View/SmoothCurves"), preferences.smoothCurves);
}

curvix::PictureLayers LayersOf(const ViewPreferences& preferences) {
    curvix::PictureLayers layers;
    layers.axisNumbers = preferences.axisNumbers;
    layers.piLabels = preferences.axisNumbers && preferences.piLabels;
    layers.legend = preferences.legend ? preferences.legendCorner : curvix::LegendCorner::None;
    layers.smoothCurves = preferences.smoothCurves;
    layers.decimalSeparator = LocaleDecimalSeparator();
    return layers;
}
