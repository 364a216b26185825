#include "ProbeComparison.h"

#include <cmath>

namespace curvix::testing {

namespace {

double DistanceToRgb(Colour a, QRgb b) {
    const double dr = double(a & 0xFF) - qRed(b);
    const double dg = double((a >> 8) & 0xFF) - qGreen(b);
    const double db = double((a >> 16) & 0xFF) - qBlue(b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

double Distance(Colour a, Colour b) {
    return DistanceToRgb(a, qRgb(b & 0xFF, (b >> 8) & 0xFF, (b >> 16) & 0xFF));
}

bool NeighbourhoodShows(const QImage& image, int x, int y, Colour colour, double tolerance) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                DistanceToRgb(colour, image.pixel(nx, ny)) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

// Whether every pixel within radius of (x, y) is background or, when lineColour is given, that
// colour: a line pixel away from crossings, or a background pixel away from every line.
bool OnlyColours(const Picture& picture, int x, int y, int radius, Colour background,
                 Colour lineColour) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= picture.Width() || ny >= picture.Height()) {
                continue;
            }
            const Colour c = picture.At(nx, ny);
            if (c != background && c != lineColour) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

ProbeReport CompareAtProbes(const Picture& expected, const QImage& rendering, Colour background) {
    ProbeReport report;
    for (int y = 0; y < expected.Height() && y < rendering.height(); ++y) {
        for (int x = 0; x < expected.Width() && x < rendering.width(); ++x) {
            const Colour c = expected.At(x, y);
            bool shown = true;
            if (c == background) {
                if (!OnlyColours(expected, x, y, 2, background, background)) {
                    continue;
                }
                shown = NeighbourhoodShows(rendering, x, y, background, 24);
            } else {
                if (!OnlyColours(expected, x, y, 1, background, c)) {
                    continue;
                }
                shown = NeighbourhoodShows(rendering, x, y, c, 0.6 * Distance(c, background) + 8);
            }
            ++report.probes;
            if (!shown) {
                ++report.failures;
                if (report.firstFailure.empty()) {
                    const QRgb got = rendering.pixel(x, y);
                    report.firstFailure =
                        "(" + std::to_string(x) + ", " + std::to_string(y) + ") wanted colour " +
                        std::to_string(c) + ", found rgb " + std::to_string(qRed(got)) + "," +
                        std::to_string(qGreen(got)) + "," + std::to_string(qBlue(got));
                }
            }
        }
    }
    return report;
}

} // namespace curvix::testing
