#include "plot/AxisNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "plot/Plotter.h"

namespace curvix {

namespace {

constexpr std::int64_t kMargin = 2;   // from the picture's edges
constexpr std::int64_t kGap = 3;      // from the axis
constexpr std::int64_t kSpacing = 2;  // between any two boxes
constexpr std::int64_t kXSpacing = 8; // between neighbours along x
constexpr long double kLargestIndex = 1e15L;
constexpr long double kPi = 3.141592653589793238462643383279502884L;
// A pi step of the smallest kind farther apart than this gives way to decimal numbers.
constexpr long double kWidestPiStep = 500.0L;
constexpr long double kNarrowestStep = 50.0L;

// One step between numbers: units x 10^exponent, or units / fraction x pi.
struct Step {
    std::int64_t units = 1;
    int exponent = 0;
    bool pi = false;
    std::int64_t fraction = 1;

    long double Value() const {
        return pi ? kPi * static_cast<long double>(units) / static_cast<long double>(fraction)
                  : static_cast<long double>(units) * std::pow(10.0L, exponent);
    }
    Step Coarser() const {
        Step next = *this;
        if (pi && fraction > 1) {
            static constexpr std::int64_t fractions[] = {12, 6, 4, 2, 1};
            next.fraction = *(std::find(std::begin(fractions), std::end(fractions), fraction) + 1);
            return next;
        }
        // 1, 2, 5, 10, 20, 50, ...: for pi in the units, for decimals through the exponent.
        if (pi) {
            std::int64_t power = 1;
            while (units / power >= 10)
                power *= 10;
            const std::int64_t digit = units / power;
            next.units = (digit == 1 ? 2 : digit == 2 ? 5 : 10) * power;
        } else if (units == 1 || units == 2) {
            next.units = units == 1 ? 2 : 5;
        } else {
            next.units = 1;
            ++next.exponent;
        }
        return next;
    }
    std::string Text(std::int64_t index, char separator) const {
        return pi ? PiLabel(index * units, fraction)
                  : DecimalLabel(index * units, exponent, separator);
    }
};

// The exponent of the major grid's step, which is a power of ten: the grid's minor step is
// 5 / d for the largest d = 5 x 10^k (k <= 10) not above the scale, found the grid's way.
int MajorExponent(long double scale) {
    long double d = 5e10L;
    int k = 10;
    while (d > scale && d > 0.0L && k > -4000) {
        d *= 0.1L;
        --k;
    }
    return 1 - k;
}

struct Tick {
    std::int64_t index;
    std::int64_t position; // column or row
    std::string text;
    std::int64_t width;
};

// The numbers of one axis between low and high (units), at step; nothing when the view lies so
// far out that the indexes of the numbers would lose their precision.
std::optional<std::vector<Tick>> Ticks(long double low, long double high, const Step& step,
                                       bool vertical, const AxisView& view, TextFont& font,
                                       const AxisNumberStyle& style) {
    const long double value = step.Value();
    if (!(value > 0.0L) || !std::isfinite(low) || !std::isfinite(high))
        return std::nullopt;
    const long double first = std::ceil(low / value), last = std::floor(high / value);
    if (!(std::fabs(first) <= kLargestIndex && std::fabs(last) <= kLargestIndex) ||
        last - first > 10000.0L)
        return std::nullopt;
    std::vector<Tick> ticks;
    const std::int32_t halfW = view.width / 2, halfH = view.height / 2;
    for (auto index = static_cast<std::int64_t>(first); index <= static_cast<std::int64_t>(last);
         ++index) {
        const long double at = static_cast<long double>(index) * value;
        Tick tick;
        tick.index = index;
        tick.position = vertical ? PixelOf(-at * view.scaleY + halfH + view.centreY)
                                 : PixelOf(at * view.scaleX + halfW - view.centreX);
        tick.text = step.Text(index, style.decimalSeparator);
        tick.width = font.Measure(tick.text, style.pixelSize).width;
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

// Whether neighbours keep their distance: along x by their widths, along y by the line height.
bool Apart(const std::vector<Tick>& ticks, bool vertical, std::int64_t lineHeight) {
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const std::int64_t distance = std::llabs(ticks[i].position - ticks[i - 1].position);
        const std::int64_t needed = vertical
                                        ? lineHeight + kSpacing
                                        : (ticks[i].width + ticks[i - 1].width + 1) / 2 + kXSpacing;
        if (distance < needed)
            return false;
    }
    return true;
}

std::vector<Tick> AxisTicks(long double low, long double high, long double scale, bool vertical,
                            bool pi, const AxisView& view, TextFont& font,
                            const AxisNumberStyle& style, std::int64_t lineHeight) {
    Step step;
    step.exponent = MajorExponent(scale);
    if (pi) {
        Step piStep;
        piStep.pi = true;
        piStep.fraction = 12;
        if (piStep.Value() * scale <= kWidestPiStep) {
            step = piStep;
            while (step.Value() * scale < kNarrowestStep)
                step = step.Coarser();
        }
    }
    constexpr std::int64_t kMostUnits = 1000000000000000;
    for (int attempt = 0; attempt < 64 && step.units <= kMostUnits;
         ++attempt, step = step.Coarser()) {
        auto ticks = Ticks(low, high, step, vertical, view, font, style);
        if (!ticks)
            return {};
        if (Apart(*ticks, vertical, lineHeight))
            return std::move(*ticks);
    }
    return {};
}

} // namespace

std::string DecimalLabel(std::int64_t mantissa, int exponent, char decimalSeparator) {
    if (mantissa == 0)
        return "0";
    const bool negative = mantissa < 0;
    std::string digits = std::to_string(negative ? -static_cast<std::uint64_t>(mantissa)
                                                 : static_cast<std::uint64_t>(mantissa));
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const int scientific = static_cast<int>(digits.size()) - 1 + exponent;
    std::string text;
    if (scientific >= -4 && scientific < 5) {
        if (exponent >= 0) {
            text = digits + std::string(static_cast<std::size_t>(exponent), '0');
        } else {
            const int point = static_cast<int>(digits.size()) + exponent;
            if (point > 0) {
                text = digits.substr(0, static_cast<std::size_t>(point));
                text += decimalSeparator;
                text += digits.substr(static_cast<std::size_t>(point));
            } else {
                text = "0";
                text += decimalSeparator;
                text += std::string(static_cast<std::size_t>(-point), '0');
                text += digits;
            }
        }
    } else {
        text = digits.substr(0, 1);
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(scientific);
    }
    return negative ? "-" + text : text;
}

std::string PiLabel(std::int64_t numerator, std::int64_t denominator) {
    if (numerator == 0)
        return "0";
    const std::int64_t common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
    std::string text = numerator < 0 ? "-" : "";
    const std::int64_t size = std::llabs(numerator);
    if (size != 1)
        text += std::to_string(size);
    text += "\u03C0";
    if (denominator != 1) {
        text += '/';
        text += std::to_string(denominator);
    }
    return text;
}

std::vector<AxisLabel> LayoutAxisNumbers(const AxisView& view, const AxisNumberStyle& style,
                                         TextFont& font, const std::vector<LabelBox>& keepClear) {
    std::vector<AxisLabel> placed;
    if (view.width < 1 || view.height < 1 || !(view.scaleX > 0.0L) || !(view.scaleY > 0.0L))
        return placed;
    const std::int64_t width = view.width, height = view.height;
    const std::int32_t halfW = view.width / 2, halfH = view.height / 2;
    const TextExtent cell = font.Measure("", style.pixelSize);
    const std::int64_t lineHeight = cell.Height();

    const long double left = (-halfW + view.centreX) / view.scaleX;
    const long double right = (width - 1 - halfW + view.centreX) / view.scaleX;
    const long double top = (halfH + view.centreY) / view.scaleY;
    const long double bottom = (halfH - (height - 1) + view.centreY) / view.scaleY;
    std::vector<Tick> xs =
        AxisTicks(left, right, view.scaleX, false, style.piOnX, view, font, style, lineHeight);
    std::vector<Tick> ys =
        AxisTicks(bottom, top, view.scaleY, true, false, view, font, style, lineHeight);

    // The strip of the x numbers: below the axis, above it where the picture ends first, or along
    // the edge the axis lies beyond.
    const std::int64_t row0 = PixelOf(halfH + view.centreY);
    std::int64_t stripTop;
    if (row0 < 0)
        stripTop = kMargin;
    else if (row0 >= height)
        stripTop = height - kMargin - lineHeight;
    else if (row0 + kGap + lineHeight <= height - kMargin)
        stripTop = row0 + kGap;
    else
        stripTop = row0 - kGap + 1 - lineHeight;
    // The column of the y numbers, likewise: right-aligned left of the axis, or left-aligned right
    // of it.
    std::int64_t widest = 0;
    for (const Tick& tick : ys)
        widest = std::max(widest, tick.width);
    const std::int64_t column0 = PixelOf(halfW - view.centreX);
    bool yRightAligned;
    std::int64_t yAnchor;
    if (column0 < 0) {
        yRightAligned = false;
        yAnchor = kMargin;
    } else if (column0 >= width) {
        yRightAligned = true;
        yAnchor = width - kMargin;
    } else if (column0 - kGap - widest >= kMargin) {
        yRightAligned = true;
        yAnchor = column0 - kGap;
    } else {
        yRightAligned = false;
        yAnchor = column0 + kGap + 1;
    }

    std::vector<LabelBox> taken = keepClear;
    const auto place = [&](std::string text, std::int64_t anchorX, TextHorizontal horizontal,
                           std::int64_t boxTop, std::int64_t textWidth) {
        AxisLabel label;
        const std::int64_t boxLeft = horizontal == TextHorizontal::Left ? anchorX
                                     : horizontal == TextHorizontal::Centre
                                         ? anchorX - textWidth / 2
                                         : anchorX - textWidth;
        label.box = {boxLeft, boxTop, boxLeft + textWidth, boxTop + lineHeight};
        if (label.box.left < 0 || label.box.top < 0 || label.box.right > width ||
            label.box.bottom > height)
            return;
        for (const LabelBox& other : taken)
            if (label.box.Overlaps(other, kSpacing))
                return;
        taken.push_back(label.box);
        label.text = std::move(text);
        label.x = static_cast<std::int32_t>(anchorX);
        label.y = static_cast<std::int32_t>(boxTop);
        label.align = {horizontal, TextVertical::Top};
        placed.push_back(std::move(label));
    };

    // The origin's 0 once, in the corner where the two axes' numbers meet.
    const auto xZero =
        std::find_if(xs.begin(), xs.end(), [](const Tick& t) { return t.index == 0; });
    const auto yZero =
        std::find_if(ys.begin(), ys.end(), [](const Tick& t) { return t.index == 0; });
    if (xZero != xs.end() && yZero != ys.end()) {
        place(xZero->text, yAnchor, yRightAligned ? TextHorizontal::Right : TextHorizontal::Left,
              stripTop, xZero->width);
        xs.erase(xZero);
        ys.erase(yZero);
    }
    for (Tick& tick : xs)
        place(std::move(tick.text), tick.position, TextHorizontal::Centre, stripTop, tick.width);
    for (Tick& tick : ys)
        place(std::move(tick.text), yAnchor,
              yRightAligned ? TextHorizontal::Right : TextHorizontal::Left,
              tick.position - lineHeight / 2, tick.width);
    return placed;
}

} // namespace curvix
