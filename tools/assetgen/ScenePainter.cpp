/*
 * Composes each picture back to front as a series of filled shapes, where a later fill covers or
 * tints the earlier ones, so the order of the calls is part of the image. The menu picture runs
 * sky, clouds and hills in turn; the victory picture lays rays, hill, flags, bunting, trophy and
 * confetti before the panel for the names; the logo uses no random numbers. The randomised helpers
 * share no generator: each starts its own from the seed plus an offset, so an extra draw in one
 * leaves the others as they were. Coordinates are pixels with y growing downwards.
 */
#include "ScenePainter.hpp"

#include "Noise.hpp"
#include "Palette.hpp"
#include "Random.hpp"
#include "StrokeFont.hpp"

#include <array>
#include <cmath>

namespace
{
constexpr float width = 1920.f;
constexpr float height = 1080.f;
constexpr float tau = 6.2831853f;

// Eases from 0 at edge0 to 1 at edge1 and stays flat beyond them. The edges must differ, since
// their difference is the divisor. With edges 0 and 640, y = 160 gives t = 0.25 and a result of
// about 0.16.
float smoothstep(float edge0, float edge1, float x)
{
    const float t = Rgba::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

// A rolling ridge line: a sum of slow waves around a base height.
std::function<float(float)> ridge(float base, float a1, float p1, float f1, float a2, float p2, float f2)
{
    // f1 and f2 divide x, so larger values give longer waves. The curve stays within a1 + a2 of
    // base, which callers need when choosing the box top for Shape::below: 575 with 28 and 16
    // never rises above y = 531, so a top of 500 cuts nothing off.
    return [=](float x) { return base + a1 * std::sin(x / f1 + p1) + a2 * std::sin(x / f2 + p2); };
}

void golfBall(Canvas& canvas, float x, float y, float r)
{
    canvas.fill(Shape::ellipse(x + r * 0.3f, y + r * 0.9f, r * 1.1f, r * 0.35f), Palette::shadow, 6.f);
    canvas.fill(Shape::circle(x, y, r + 2.f), Palette::ink.withAlpha(0.6f));
    canvas.fill(Shape::circle(x, y, r), [=](float px, float py) {
        const float lit = Rgba::clamp01(0.75f - std::hypot(px - (x - r * 0.35f), py - (y - r * 0.35f)) / (r * 1.6f));
        return Rgba::hex(0xc9d3de).mixed(Palette::petalWhite, lit * 1.3f);
    });
    for (int i = 0; i < 9; ++i)
    {
        const float a = static_cast<float>(i) * 0.7f;
        // The dimples cycle through 0.25, 0.5 and 0.75 of the radius; with their own 0.09 the
        // outermost still end inside the ball.
        const float d = r * (0.25f + 0.5f * static_cast<float>(i % 3) / 2.f);
        canvas.fill(Shape::circle(x + std::cos(a * 2.3f) * d, y + std::sin(a * 2.3f) * d, r * 0.09f),
                    Rgba::hex(0xa9b4c0, 0.7f));
    }
}
} // namespace

ScenePainter::ScenePainter(std::uint32_t seedValue) : seed(seedValue) {}

void ScenePainter::sky(Canvas& canvas) const
{
    const float sunX = 1560.f;
    const float sunY = 190.f;
    canvas.shade([=](int ix, int iy, const Rgba&) {
        const float x = static_cast<float>(ix);
        const float y = static_cast<float>(iy);
        const Rgba base = Palette::skyTop.mixed(Palette::skyHorizon, smoothstep(0.f, 640.f, y));
        const float glow = std::exp(-std::hypot(x - sunX, y - sunY) / 240.f);
        return base.mixed(Palette::sun, glow * 0.75f);
    });
    canvas.fill(Shape::circle(sunX, sunY, 120.f), Palette::sun.withAlpha(0.35f), 80.f);
    canvas.fill(Shape::circle(sunX, sunY, 66.f), Palette::sun);
    canvas.fill(Shape::circle(sunX, sunY, 58.f), Rgba::hex(0xfffbe6));
}

void ScenePainter::clouds(Canvas& canvas, int count, float top, float bottom) const
{
    Random random(seed + 10);
    for (int c = 0; c < count; ++c)
    {
        // Each cloud gets its own slot of width / count and lands between 10 and 90 percent of it,
        // so the clouds spread out. With count 5 a slot is 384 pixels and the first centre falls
        // between about 38 and 346.
        const float cx = (static_cast<float>(c) + random.range(0.1f, 0.9f)) * width / static_cast<float>(count);
        const float cy = random.range(top, bottom);
        const float scale = random.range(0.7f, 1.25f);
        const float base = cy + 30.f * scale;
        Shape puff = Shape::circle(cx, cy, 50.f * scale);
        for (int p = 0; p < 5; ++p)
        {
            const float px = cx + (static_cast<float>(p) - 2.f) * 45.f * scale + random.range(-10.f, 10.f);
            const float r = random.range(30.f, 48.f) * scale * (p == 2 ? 1.2f : 1.f);
            // Centres sit 0.6 r above base, so small and large puffs line up along a nearly flat
            // underside. Joining them into one shape means overlaps are shaded and shadowed once.
            puff = puff.united(Shape::circle(px, base - r * 0.6f, r));
        }
        const Shape cloud = puff.united(Shape::ellipse(cx, base - 8.f * scale, 150.f * scale, 24.f * scale));
        canvas.fill(cloud.moved(6.f, 8.f), Palette::skyTop.withAlpha(0.25f), 12.f);
        canvas.fill(cloud, [=](float, float y) {
            return Palette::petalWhite.mixed(Rgba::hex(0xcfe3f0), smoothstep(cy - 30.f * scale, base, y) * 0.8f);
        }, 3.f);
    }
}

void ScenePainter::tree(Canvas& canvas, float x, float y, float size) const
{
    // Seeding from x gives a tree the same outline however many others are painted, and takes no
    // draws from the caller's generator. x must not be negative: converting a float of -1 or below
    // to an unsigned integer is undefined.
    Random random(seed + 20 + static_cast<std::uint32_t>(x));
    canvas.fill(Shape::ellipse(x + size * 0.25f, y, size * 0.9f, size * 0.22f), Palette::shadow, size * 0.3f);
    canvas.fill(Shape::box(x, y - size * 0.35f, size * 0.09f, size * 0.4f, size * 0.05f), Palette::woodDark);
    Shape crown = Shape::circle(x, y - size * 1.05f, size * 0.6f);
    for (int i = 0; i < 6; ++i)
    {
        const float a = static_cast<float>(i) * tau / 6.f + random.range(-0.3f, 0.3f);
        crown = crown.united(Shape::circle(x + std::cos(a) * size * 0.42f, y - size * 1.05f + std::sin(a) * size * 0.32f,
                                           size * random.range(0.35f, 0.45f)));
    }
    const float cy = y - size * 1.05f;
    canvas.fill(crown, [=](float px, float py) {
        // Brightness grows towards the upper left and is 0.55 at the crown's centre. Squaring lit
        // for the second mix keeps the light green to the brightest side: 0.9 gives 0.57, but 0.3
        // only 0.06.
        const float lit = Rgba::clamp01(0.55f - ((px - x) * 0.6f + (py - cy)) / (size * 1.6f));
        return Palette::leafDark.mixed(Palette::leaf, lit).mixed(Palette::grassLight, lit * lit * 0.7f);
    }, 2.f);
}

void ScenePainter::pinFlag(Canvas& canvas, float x, float y, float tall, const Rgba& colour) const
{
    canvas.fill(Shape::ellipse(x, y + 2.f, tall * 0.12f, tall * 0.035f), Palette::ink.withAlpha(0.7f));
    canvas.fill(Shape::segment(x, y, x, y - tall, tall * 0.035f), Palette::petalWhite);
    const Shape flag = Shape::polygon({{x, y - tall}, {x + tall * 0.45f, y - tall * 0.86f}, {x, y - tall * 0.7f}});
    canvas.fill(flag.grown(1.5f), Palette::ink.withAlpha(0.6f));
    canvas.fill(flag, colour);
}

void ScenePainter::hills(Canvas& canvas) const
{
    // The ridges go from back to front, and each later one hides the lower part of what was
    // painted before it. Every box top passed to Shape::below must lie above the ridge's highest
    // possible crest: near rises to y = 731 at most, and its box starts at 700.
    const auto far = ridge(575.f, 28.f, 1.f, 260.f, 16.f, 2.f, 115.f);
    const auto mid = ridge(670.f, 42.f, 0.5f, 330.f, 18.f, 1.3f, 150.f);
    const auto near = ridge(800.f, 55.f, -0.7f, 420.f, 14.f, 0.2f, 170.f);
    const auto front = ridge(975.f, 25.f, 2.f, 300.f, 10.f, 0.7f, 120.f);
    const Rgba haze = Rgba::hex(0x9fd0a2);
    canvas.fill(Shape::below(far, 0.f, width, 500.f, height), [=](float, float y) {
        return haze.mixed(Palette::grass, smoothstep(540.f, 700.f, y) * 0.5f);
    });
    Random random(seed + 30);
    // Spacing and size come from the same generator as the grass and flowers further down, so
    // changing either range here also moves those.
    for (float x = 20.f; x < width; x += random.range(50.f, 130.f))
        tree(canvas, x, far(x) + 12.f, random.range(14.f, 22.f));
    canvas.fill(Shape::below(far, 0.f, width, 500.f, height), haze.withAlpha(0.0f));
    canvas.fill(Shape::below(mid, 0.f, width, 580.f, height), [=](float x, float y) {
        const float depth = y - mid(x);
        return Palette::grassLight.mixed(Palette::grass, smoothstep(0.f, 90.f, depth));
    });
    canvas.fill(Shape::below(near, 0.f, width, 700.f, height), [=](float x, float y) {
        // Diagonal mowing stripes: the weighted sum grows by 1 per stripe and fmod folds it into
        // 0..2, light below 1. fmod keeps the sign of its argument, so 100 is added to hold it
        // positive; being even, it doesn't shift the pattern. At (0, 900) the sum is 116, folded
        // to 0 and light; 112.5 pixels further right it is 117, folded to 1 and dark.
        const float band = std::fmod((x * 0.8f + y * 1.6f) / 90.f + 100.f, 2.f);
        const Rgba stripe = band < 1.f ? Palette::fairwayLight : Palette::fairwayDark;
        return stripe.mixed(Palette::grass, smoothstep(0.f, 260.f, y - near(x)) * 0.6f);
    });
    // A putting green with its flag, a bunker and a pond on the near slope.
    canvas.fill(Shape::ellipse(1390.f, 845.f, 190.f, 42.f), Palette::fairwayLight.mixed(Palette::petalWhite, 0.15f), 4.f);
    canvas.fill(Shape::ellipse(1150.f, 900.f, 95.f, 22.f), Palette::sandRim, 2.f);
    canvas.fill(Shape::ellipse(1150.f, 901.f, 90.f, 19.f), Palette::sand, 2.f);
    canvas.fill(Shape::ellipse(320.f, 900.f, 215.f, 46.f), Palette::shore, 2.f);
    canvas.fill(Shape::ellipse(320.f, 901.f, 205.f, 41.f), [](float, float y) {
        return Palette::waterLight.mixed(Palette::waterDeep, smoothstep(862.f, 940.f, y));
    });
    canvas.fill(Shape::ellipse(270.f, 890.f, 70.f, 5.f), Palette::foam.withAlpha(0.6f), 3.f);
    pinFlag(canvas, 1410.f, 842.f, 130.f, Palette::petalRed);
    tree(canvas, 110.f, 760.f, 120.f);
    tree(canvas, 1790.f, 690.f, 90.f);
    tree(canvas, 560.f, 700.f, 55.f);
    canvas.fill(Shape::below(front, 0.f, width, 930.f, height), [=](float x, float y) {
        return Palette::grass.mixed(Palette::grassDark, smoothstep(0.f, 120.f, y - front(x)));
    });
    for (int i = 0; i < 260; ++i)
    {
        const float x = random.range(0.f, width);
        // Spreads the blades from just below the crest to the bottom edge: where the crest is at
        // 975, the offset runs from 6 to 105. A blade is up to 14 long, so some tips rise above
        // the crest.
        const float y = front(x) + random.range(6.f, height - front(x));
        const float length = random.range(6.f, 14.f);
        const bool light = random.below(2) == 0;
        canvas.fill(Shape::segment(x, y, x + random.range(-4.f, 4.f), y - length, 2.f),
                    light ? Palette::grassLight.withAlpha(0.8f) : Palette::grassDeep.withAlpha(0.6f));
    }
    static constexpr std::array<Rgba, 4> petals{Palette::petalWhite, Palette::petalYellow, Palette::petalPink,
                                               Palette::petalRed};
    for (int i = 0; i < 40; ++i)
    {
        // Stops at 1560, so no flower lands in the bottom-right corner that the menu keeps calm
        // for the logo.
        const float x = random.range(0.f, 1560.f);
        const float y = front(x) + random.range(15.f, height - front(x) - 10.f);
        // The argument must equal the size of petals, as it bounds the index.
        const Rgba petal = petals[static_cast<std::size_t>(random.below(4))];
        for (int p = 0; p < 5; ++p)
        {
            const float a = static_cast<float>(p) * tau / 5.f;
            canvas.fill(Shape::circle(x + std::cos(a) * 4.f, y + std::sin(a) * 4.f, 3.4f), petal);
        }
        canvas.fill(Shape::circle(x, y, 2.4f), Palette::sandRim);
    }
    // A ball waiting on its tee in the front left.
    canvas.fill(Shape::polygon({{226.f, 1000.f}, {254.f, 1000.f}, {243.f, 1012.f}, {241.f, 1040.f}, {239.f, 1040.f},
                                {237.f, 1012.f}}),
                Palette::woodLight);
    // The centre at 978 plus the radius of 22 puts the ball's lowest point at 1000, exactly the
    // top of the tee.
    golfBall(canvas, 240.f, 978.f, 22.f);
}

Canvas ScenePainter::menuBackground() const
{
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    sky(canvas);
    clouds(canvas, 5, 110.f, 380.f);
    hills(canvas);
    return canvas;
}

Canvas ScenePainter::logo() const
{
    Canvas canvas(512, 353);
    const float cx = 256.f;
    const float cy = 118.f;
    const Rgba plum = Rgba::hex(0x5a2d86);
    const Rgba night = Rgba::hex(0x2a1747);
    const Rgba gold = Rgba::hex(0xffcf4a);
    const Rgba goldDark = Rgba::hex(0xd08a2a);
    const Rgba cream = Rgba::hex(0xfff3dc);
    canvas.fill(Shape::circle(cx + 4.f, cy + 6.f, 106.f), Palette::ink.withAlpha(0.35f), 8.f);
    // Nested discs, each covering all but a rim of the one before: radii 106, 101, 89 and 85 leave
    // a 5 pixel outline, a 12 pixel gold band and a 4 pixel inner line.
    canvas.fill(Shape::circle(cx, cy, 106.f), Palette::ink);
    canvas.fill(Shape::circle(cx, cy, 101.f), [=](float, float y) {
        return gold.mixed(goldDark, smoothstep(cy - 100.f, cy + 100.f, y));
    });
    canvas.fill(Shape::circle(cx, cy, 89.f), Palette::ink);
    canvas.fill(Shape::circle(cx, cy, 85.f), [=](float x, float y) {
        return plum.mixed(night, Rgba::clamp01(std::hypot(x - cx + 20.f, y - cy + 30.f) / 120.f));
    });
    // Two swept wings meeting low in the middle: a bird in flight and the studio's "V".
    const std::vector<Shape::Point> leftWing{{256.f, 176.f}, {238.f, 150.f}, {214.f, 118.f}, {190.f, 88.f},
                                             {168.f, 58.f},  {196.f, 66.f},  {206.f, 76.f},  {206.f, 62.f},
                                             {224.f, 84.f},  {226.f, 70.f},  {242.f, 98.f},  {256.f, 128.f}};
    // Mirrored about the centre line: x = 168 becomes 344, while points at 256 stay put, so the
    // wings join there. Mirroring reverses the winding, which Shape::polygon accepts.
    std::vector<Shape::Point> rightWing;
    for (const Shape::Point& p : leftWing)
        rightWing.push_back({2.f * cx - p.x, p.y});
    const Shape wings = Shape::polygon(leftWing).united(Shape::polygon(rightWing));
    canvas.fill(wings.moved(3.f, 4.f), night.withAlpha(0.7f), 4.f);
    canvas.fill(wings.grown(2.f), Palette::ink);
    canvas.fill(wings, [=](float, float y) { return cream.mixed(gold, smoothstep(60.f, 176.f, y) * 0.8f); });
    canvas.fill(Shape::circle(cx, 62.f, 10.f).grown(2.f), Palette::ink);
    canvas.fill(Shape::circle(cx, 62.f, 10.f), gold);
    for (const Shape::Point& star : {Shape::Point{cx - 48.f, 160.f}, Shape::Point{cx + 48.f, 160.f}})
        canvas.fill(Shape::polygon({{star.x, star.y - 7.f}, {star.x + 2.f, star.y - 2.f}, {star.x + 7.f, star.y},
                                    {star.x + 2.f, star.y + 2.f}, {star.x, star.y + 7.f}, {star.x - 2.f, star.y + 2.f},
                                    {star.x - 7.f, star.y}, {star.x - 2.f, star.y - 2.f}}),
                    cream);

    const float letterWidth = 46.f;
    const float gap = 12.f;
    // The 8 has to match the number of letters in the word below, or the word is no longer centred
    // on cx.
    const float left = cx - StrokeFont::widthOf(8, letterWidth, gap) * 0.5f;
    const Shape word = StrokeFont::text("VELMORRA", left, 240.f, letterWidth, 66.f, gap, 13.f);
    canvas.fill(word.grown(6.f).moved(4.f, 5.f), Palette::ink.withAlpha(0.35f), 5.f);
    // The growth falls from 6 to 2.5 to none, which leaves a 3.5 pixel ink rim around a 2.5 pixel
    // dark one.
    canvas.fill(word.grown(6.f), Palette::ink);
    canvas.fill(word.grown(2.5f), night);
    canvas.fill(word, [=](float, float y) { return cream.mixed(gold, smoothstep(236.f, 312.f, y)); });
    canvas.fill(Shape::segment(70.f, 338.f, 228.f, 338.f, 3.f), goldDark);
    canvas.fill(Shape::segment(284.f, 338.f, 442.f, 338.f, 3.f), goldDark);
    canvas.fill(Shape::polygon({{cx, 330.f}, {cx + 8.f, 338.f}, {cx, 346.f}, {cx - 8.f, 338.f}}), gold);
    return canvas;
}

void ScenePainter::trophy(Canvas& canvas, float cx, float top, float tall) const
{
    const Rgba gold = Rgba::hex(0xffcc3a);
    const Rgba goldDark = Rgba::hex(0xc7861f);
    const Rgba goldLight = Rgba::hex(0xfff0a8);
    // The measures multiplied by s belong to a design 240 units tall, whose lower base ends at 226
    // + 14 = 240, so the body ends at top + tall. With tall 250, s is about 1.04.
    const float s = tall / 240.f;
    const auto metal = [=](float x, float) {
        // t runs from -1 to 1 across 90 units either side of the axis. The highlight peaks at t =
        // -0.35 with 60 percent light gold and is gone 0.375 to each side; dark gold comes in from
        // t = 0.2, which reads as light from the left.
        const float t = (x - cx) / (90.f * s);
        return gold.mixed(goldLight, Rgba::clamp01(0.6f - std::fabs(t + 0.35f) * 1.6f)).mixed(goldDark,
                                                                                             smoothstep(0.2f, 1.f, t));
    };
    const Shape cup = Shape::polygon({{cx - 85.f * s, top}, {cx + 85.f * s, top}, {cx + 78.f * s, top + 50.f * s},
                                      {cx + 55.f * s, top + 105.f * s}, {cx + 16.f * s, top + 135.f * s},
                                      {cx - 16.f * s, top + 135.f * s}, {cx - 55.f * s, top + 105.f * s},
                                      {cx - 78.f * s, top + 50.f * s}});
    const Shape handles = Shape::circle(cx - 84.f * s, top + 45.f * s, 30.f * s)
                              .ring(11.f * s)
                              .united(Shape::circle(cx + 84.f * s, top + 45.f * s, 30.f * s).ring(11.f * s))
                              .subtracted(cup);
    const Shape stem = Shape::box(cx, top + 158.f * s, 12.f * s, 26.f * s);
    const Shape knob = Shape::ellipse(cx, top + 150.f * s, 24.f * s, 10.f * s);
    const Shape base = Shape::box(cx, top + 200.f * s, 62.f * s, 16.f * s, 4.f * s)
                           .united(Shape::box(cx, top + 226.f * s, 80.f * s, 14.f * s, 4.f * s));
    // Joined into one shape so that the outline and shadow follow the outer silhouette and no ink
    // line runs between the parts.
    const Shape whole = cup.united(handles).united(stem).united(knob).united(base);
    canvas.fill(whole.moved(8.f * s, 10.f * s), Palette::ink.withAlpha(0.35f), 10.f);
    canvas.fill(whole.grown(4.f * s), Palette::ink);
    canvas.fill(whole, metal);
    canvas.fill(Shape::box(cx, top + 226.f * s, 58.f * s, 6.f * s, 2.f), Palette::woodDark);
    canvas.fill(Shape::ellipse(cx, top + 4.f * s, 85.f * s, 9.f * s), goldDark);
    canvas.fill(Shape::segment(cx - 50.f * s, top + 30.f * s, cx - 35.f * s, top + 95.f * s, 9.f * s),
                goldLight.withAlpha(0.8f));
    // A star on the cup.
    std::vector<Shape::Point> star;
    for (int i = 0; i < 10; ++i)
    {
        // Steps of 36 degrees starting at minus a quarter turn, which points up because y grows
        // downwards. Even corners lie at 26 and odd ones at 11, giving five points.
        const float a = static_cast<float>(i) * tau / 10.f - tau / 4.f;
        const float r = (i % 2 == 0 ? 26.f : 11.f) * s;
        star.push_back({cx + std::cos(a) * r, top + 62.f * s + std::sin(a) * r});
    }
    canvas.fill(Shape::polygon(star).grown(2.f), goldDark);
    canvas.fill(Shape::polygon(star), Palette::petalWhite);
}

void ScenePainter::bunting(Canvas& canvas, float x0, float y0, float x1, float y1, float sag) const
{
    static constexpr std::array<Rgba, 5> colours{Palette::ballRed, Palette::ballYellow, Palette::ballBlue,
                                                Palette::ballPurple, Rgba::hex(0x3fbf6a)};
    const auto along = [=](float t) {
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so the rope meets its end points and
        // sag is the drop at the centre. From (-20, 30) to (920, 40) with sag 80, t = 0.5 gives
        // (450, 115).
        return Shape::Point{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4.f * t * (1.f - t)};
    };
    std::vector<Shape::Point> rope;
    for (int i = 0; i <= 40; ++i)
        rope.push_back(along(static_cast<float>(i) / 40.f));
    canvas.fill(Shape::polyline(rope, 4.f), Palette::woodEdge);
    const int flags = 14;
    for (int i = 0; i < flags; ++i)
    {
        // Each flag takes the middle 80 percent of its share of the rope, leaving gaps between
        // neighbours. Both upper corners lie on the curve, so the flag tilts with it.
        const Shape::Point a = along((static_cast<float>(i) + 0.1f) / static_cast<float>(flags));
        const Shape::Point b = along((static_cast<float>(i) + 0.9f) / static_cast<float>(flags));
        const Shape::Point tip{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + 62.f};
        const Shape pennant = Shape::polygon({a, b, tip});
        canvas.fill(pennant.moved(4.f, 5.f), Palette::ink.withAlpha(0.25f), 4.f);
        canvas.fill(pennant.grown(1.5f), Palette::ink.withAlpha(0.8f));
        canvas.fill(pennant, colours[static_cast<std::size_t>(i) % colours.size()]);
    }
}

void ScenePainter::confetti(Canvas& canvas, int count) const
{
    static constexpr std::array<Rgba, 7> colours{Palette::ballRed,    Palette::ballYellow, Palette::ballBlue,
                                                Palette::ballPurple, Rgba::hex(0x3fbf6a), Palette::petalPink,
                                                Palette::petalWhite};
    Random random(seed + 40);
    for (int i = 0; i < count; ++i)
    {
        const float x = random.range(0.f, width);
        const float y = random.range(0.f, height);
        const Rgba colour = colours[static_cast<std::size_t>(random.below(static_cast<int>(colours.size())))];
        // The name panel reaches 600 by 190 from the same centre, and this zone is 20 larger each
        // way. About four in five pieces that land here are dropped, so count is a number of
        // attempts, not of pieces painted.
        const bool inMiddle = std::fabs(x - width * 0.5f) < 620.f && std::fabs(y - 560.f) < 210.f;
        if (inMiddle && random.below(5) != 0)
            continue;
        const float a = random.range(0.f, tau);
        const float length = random.range(8.f, 16.f);
        if (random.below(3) == 0)
            canvas.fill(Shape::circle(x, y, random.range(3.f, 6.f)), colour);
        else
            canvas.fill(Shape::segment(x, y, x + std::cos(a) * length, y + std::sin(a) * length, random.range(5.f, 8.f)),
                        colour);
    }
}

Canvas ScenePainter::victory() const
{
    Canvas canvas(static_cast<int>(width), static_cast<int>(height));
    const float cx = width * 0.5f;
    const float cy = 540.f;
    const Rgba inner = Rgba::hex(0xffd56a);
    const Rgba outer = Rgba::hex(0xe7763a);
    canvas.shade([=](int ix, int iy, const Rgba&) {
        const float x = static_cast<float>(ix) + 0.5f - cx;
        const float y = static_cast<float>(iy) + 0.5f - cy;
        const float r = std::hypot(x, y);
        // The 14 rays per turn must stay a whole number: atan2 jumps from pi to -pi on the left,
        // and only then does the sine meet itself there without a seam.
        const float ray = std::sin(std::atan2(y, x) * 14.f);
        const Rgba base = inner.mixed(outer, smoothstep(0.f, 1100.f, r));
        // The narrow step from 0.2 to 0.35 gives the rays crisp edges. Their white is at most 16
        // percent, full up to 200 pixels from the centre and fading towards 1200, just past the
        // corners at about 1101.
        return base.mixed(Palette::petalWhite, smoothstep(0.2f, 0.35f, ray) * 0.16f * (1.f - smoothstep(200.f, 1200.f, r)));
    });
    const auto hill = ridge(985.f, 22.f, 0.3f, 260.f, 10.f, 1.1f, 120.f);
    canvas.fill(Shape::below(hill, 0.f, width, 940.f, height), [=](float x, float y) {
        const float band = std::fmod((x * 0.8f + y * 1.6f) / 90.f + 100.f, 2.f);
        return (band < 1.f ? Palette::fairwayLight : Palette::fairwayDark).mixed(Palette::grassDark,
                                                                                 smoothstep(960.f, 1080.f, y) * 0.6f);
    });
    pinFlag(canvas, 170.f, 1000.f, 190.f, Palette::ballRed);
    pinFlag(canvas, 1750.f, 1000.f, 190.f, Palette::ballBlue);
    bunting(canvas, -20.f, 30.f, cx - 40.f, 40.f, 80.f);
    bunting(canvas, cx + 40.f, 40.f, width + 20.f, 30.f, 80.f);
    // 92 + 250 ends the trophy's body at y = 342, clear of the panel, whose top is at 370.
    trophy(canvas, cx, 92.f, 250.f);
    confetti(canvas, 420);
    // The darker middle that the winners' names are written on.
    const Shape panel = Shape::box(cx, 560.f, 600.f, 190.f, 48.f);
    canvas.fill(panel.grown(10.f), Palette::ink.withAlpha(0.25f), 24.f);
    // Painted after the confetti and only 72 percent opaque, so pieces behind the names stay
    // visible but dimmed.
    canvas.fill(panel, Rgba::hex(0x2a1747, 0.72f), 2.f);
    canvas.fill(panel.grown(-10.f).ring(3.f), Rgba::hex(0xffcf4a, 0.55f));
    return canvas;
}
