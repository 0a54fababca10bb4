/*
 * Paints laid-out interface objects, one per call of Draw, which applies the object's look and
 * then hands its components to the helper for their kind. Shapes, sliders and particles collect in
 * the shared triangle batch, while picture files and labels are copied to the renderer as textures
 * at once. The batch is therefore flushed before a texture copy or a change of clip, or shapes
 * added earlier would land on top of later things. The current opacity and clip are members, set
 * around the drawing they apply to.
 */
#include "engine/sdl/UiPainter.h"

#include "engine/visuals/ShapeGeometry.h"
#include "platform/ComponentCast.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine {
namespace {

// The alignment's column: how the text's lines line up, and where the text sits across its rectangle.
TextStyle::Lines LinesOf(TextAlignment alignment) {
    // Values of the left column, and any not listed, take the default.
    switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter: return TextStyle::Lines::Centre;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight: return TextStyle::Lines::Right;
    default: return TextStyle::Lines::Left;
    }
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, TriangleBatch& batch, TextCache& texts, FontLibrary& fonts)
    : renderer_(renderer), batch_(batch), texts_(texts), files_(renderer) {
    // Measured once at 100 pixels, where rounding of the line skip matters little: a skip of 120
    // gives 1.2 pixels of line height per pixel of font size. Without a font the member keeps its
    // initial value.
    if (TTF_Font* probe = fonts.Get(100)) lineHeightPerPixel_ = static_cast<float>(TTF_FontLineSkip(probe)) / 100.0f;
}

int UiPainter::FontPixelsFor(float lineHeight) const {
    const float pixels = lineHeight / lineHeightPerPixel_;
    if (pixels <= 16) return std::max(1, static_cast<int>(std::lround(pixels)));
    const float step = std::log(1.06f);
    return static_cast<int>(std::lround(std::exp(std::round(std::log(pixels) / step) * step)));
}

void UiPainter::Draw(const UIPlacement& laidOut) {
    if (laidOut.look.opacity <= 0) return;
    UIPlacement moved;
    // The caller's placement stays as laid out; the look goes into a copy. Rectangle, clip and
    // pixels per unit have to change together, since text, corners and particles are sized by the
    // last of them.
    if (!laidOut.look.IsPlain()) {
        moved = laidOut;
        moved.screenRect = laidOut.look.Apply(laidOut.screenRect);
        moved.clip = laidOut.look.Apply(laidOut.clip);
        moved.pixelsPerUnit *= laidOut.look.scale;
    }
    const UIPlacement& placement = laidOut.look.IsPlain() ? laidOut : moved;
    opacity_ = laidOut.look.opacity;
    const GameObject& object = *placement.object;
    // Component order is painting order: a later component covers an earlier one.
    auto drawGraphics = [&] {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.ComponentAt(i);
            if (const auto* image = detail::ComponentCast<Image>(&component)) {
                DrawImage(*image, placement);
            } else if (const auto* slider = detail::ComponentCast<Slider>(&component)) {
                DrawSlider(*slider, placement);
            } else if (const auto* label = detail::ComponentCast<Label>(&component)) {
                DrawLabel(*label, placement);
            } else if (const auto* system = detail::ComponentCast<ParticleSystem>(&component)) {
                // World canvases draw theirs in the scene, in depth order with the shapes.
                if (!placement.worldSpace) DrawCanvasParticles(*system, placement);
            }
        }
    };
    if (placement.clipped)
        Clipped(placement.clip, drawGraphics);
    else
        drawGraphics();
}

template <class F>
void UiPainter::Clipped(const Rect& wanted, F&& draw) {
    // A nested clip can only narrow the one around it.
    const Rect clip = clipping_ ? Intersection(clip_, wanted) : wanted;
    // The edges are rounded, not the width, so that areas sharing an edge meet without a gap or an
    // overlap. X 10.4 with width 20.3 runs from 10 to 31, which is 21 pixels, though the width
    // alone would round to 20.
    const long left = std::lround(clip.X), top = std::lround(clip.Y);
    const long right = std::lround(clip.X + clip.Width), bottom = std::lround(clip.Y + clip.Height);
    // With no whole pixel left, draw is not called and the clip in force stays as it is.
    if (right <= left || bottom <= top) return;
    // Shapes still waiting belong to the outer clip, so they are drawn before it changes.
    batch_.Flush();
    SDL_Rect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top)};
    const bool outerClipping = clipping_;
    const Rect outer = clip_;
    SDL_RenderSetClipRect(renderer_, &rect);
    clipping_ = true;
    clip_ = clip;
    draw();
    // The batch must be emptied while the inner clip is still set, or these shapes would be drawn
    // unclipped.
    batch_.Flush();
    clipping_ = outerClipping;
    clip_ = outer;
    if (!outerClipping) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded by edges exactly as on the way in, so the outer clip comes back to the same pixels.
    SDL_Rect outerRect{static_cast<int>(std::lround(outer.X)), static_cast<int>(std::lround(outer.Y)),
                       static_cast<int>(std::lround(outer.X + outer.Width) - std::lround(outer.X)),
                       static_cast<int>(std::lround(outer.Y + outer.Height) - std::lround(outer.Y))};
    SDL_RenderSetClipRect(renderer_, &outerRect);
}

void UiPainter::DrawPicture(const Picture& picture, const Rect& rect, Color color, float pixelsPerUnit) {
    // A file wins over a drawing, and a drawing over a named shape. Only the shape needs the
    // pixels per unit, for its corners; the other two stretch with the rectangle.
    if (!picture.File.empty())
        DrawFile(picture.File, rect, color);
    else if (!picture.Drawing.empty())
        DrawDrawing(picture.Drawing, rect, color);
    else
        DrawShape(picture.Shape, rect, color, pixelsPerUnit);
}

void UiPainter::DrawFile(const std::string& file, const Rect& rect, Color color) {
    SDL_Texture* texture = files_.Get(file);
    if (!texture || rect.Width <= 0 || rect.Height <= 0) return;
    batch_.Flush();
    const SDL_Color tint = ToSdlColor(color);
    // The texture is kept between draws and holds its last tint, so both modulations are set each
    // time.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_FRect destination{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_RenderCopyF(renderer_, texture, nullptr, &destination);
}

// Parts are added in list order, later ones on top, with sizes and offsets as fractions of the
// rectangle.
void UiPainter::DrawDrawing(const std::vector<DrawingPart>& parts, const Rect& rect, Color color) {
    if (rect.Width <= 0 || rect.Height <= 0) return;
    const Vector2 centre = rect.Center();
    for (const DrawingPart& part : parts) {
        // The scene's shape of that type, so the picture is made exactly as the scene makes it.
        std::unique_ptr<Shape> shape;
        if (part.type == "Circle") {
            shape = std::make_unique<Circle>();
        } else if (part.type == "RoundedBox") {
            auto box = std::make_unique<RoundedBox>();
            box->cornerRadius = part.cornerRadius;
            shape = std::move(box);
        } else if (part.type == "Polygon") {
            auto polygon = std::make_unique<Polygon>();
            polygon->points = part.points;
            shape = std::move(polygon);
        } else {
            // Any other type name becomes a rectangle.
            shape = std::make_unique<FilledRectangle>();
        }
        shape->size = part.size;
        shape->offset = part.offset;
        // The longer side on the screen decides how finely curves are divided: a part of 0.5 ×
        // 0.25 in a rectangle of 200 × 100 pixels measures 100 × 25, so the radius is 50.
        const float radiusPixels = std::max(part.size.x * rect.Width, part.size.y * rect.Height) / 2;
        ShapeMesh mesh = MeshOf(*shape, SegmentsForRadius(radiusPixels));
        // The picture's box is 1 × 1 around (0, 0) with y up; the screen's y runs down.
        for (Vector2& p : mesh.points) p = {centre.x + p.x * rect.Width, centre.y - p.y * rect.Height};
        batch_.Add(mesh.points, mesh.triangles, ToSdlColor(MultipliedColors(part.color, color)));
    }
}

void UiPainter::DrawShape(const std::string& shape, const Rect& rect, Color color, float pixelsPerUnit) {
    if (rect.Width <= 0 || rect.Height <= 0) return;
    const Vector2 centre = rect.Center();
    const Vector2 half{rect.Width / 2, rect.Height / 2};
    const SDL_Color sdlColor = ToSdlColor(color);
    if (shape == "Circle") {
        batch_.AddConvex(EllipseOutline(centre, half, SegmentsForRadius(std::max(half.x, half.y))), sdlColor);
    } else if (shape == "RoundedBox") {
        // The corner radius follows the canvas scale and not the rectangle, so corners keep their
        // size when a box is stretched.
        const float radius = kPictureCornerRadius * pixelsPerUnit;
        batch_.AddConvex(RoundedBoxOutline(centre, half, radius, SegmentsForRadius(radius)), sdlColor);
    } else {
        batch_.AddConvex(RectangleOutline(centre, half), sdlColor);
    }
}

void UiPainter::DrawImage(const Image& image, const UIPlacement& placement) {
    const Rect& full = placement.screenRect;
    const Color color = Faded(image.DisplayColor());
    if (color.a <= 0) return;
    const Picture& picture = image.GetPicture();
    // A full image skips Clipped and the two batch flushes it costs.
    if (image.FillAmount() >= 1) {
        DrawPicture(picture, full, color, placement.pixelsPerUnit);
        return;
    }
    // The picture keeps its shape; the fill shows the part of it inside the filled rectangle.
    Clipped(image.FilledPart(full), [&] { DrawPicture(picture, full, color, placement.pixelsPerUnit); });
}

void UiPainter::DrawSlider(const Slider& slider, const UIPlacement& placement) {
    const Rect& full = placement.screenRect;
    // The background goes first, over the whole rectangle, and the filled part covers it.
    DrawShape("Rectangle", full, Faded(slider.BackgroundColor()), placement.pixelsPerUnit);
    DrawShape("Rectangle", slider.FilledPart(full), Faded(slider.GetColor()), placement.pixelsPerUnit);
}

void UiPainter::DrawCanvasParticles(const ParticleSystem& system, const UIPlacement& placement) {
    if (system.ParticleCount() == 0) return;
    const Rect& rect = placement.screenRect;
    const RectTransform* transform = placement.object->GetComponent<RectTransform>();
    // Particles spread from the object's pivot, or from the middle of its rectangle when it has no
    // RectTransform.
    const Vector2 pivot = transform ? transform->Pivot : Vector2{0.5f, 0.5f};
    const Vector2 origin{rect.X + rect.Width * pivot.x, rect.Y + rect.Height * pivot.y};
    // Particles are emitted at the object's transform position, which a canvas does not use: only
    // their way from there counts.
    const Vector3 emitter = system.Owner().Position();
    const float scale = placement.pixelsPerUnit;
    for (const Particle& particle : system.Particles()) {
        // Size is a diameter in canvas units. Dots less than half a pixel across are skipped and
        // not counted.
        const float radius = 0.5f * particle.Size * scale;
        if (radius < 0.25f || particle.Tint.a <= 0) continue;
        // Offsets from the emitter are scaled to pixels and y is flipped. With origin (100, 200),
        // scale 2 and emitter (5, 5), a particle at (8, 6) lands on (106, 198).
        const Vector2 centre{origin.x + (particle.Position.x - emitter.x) * scale,
                             origin.y - (particle.Position.y - emitter.y) * scale};
        batch_.AddConvex(EllipseOutline(centre, {radius, radius}, SegmentsForRadius(radius)),
                         ToSdlColor(particle.Tint));
        ++particles_;
    }
}

void UiPainter::DrawLabel(const Label& label, const UIPlacement& placement) {
    const Color color = Faded(label.GetColor());
    // The label's font size sets the height of a line, not the pixel size asked of the font, which
    // is smaller or larger by lineHeightPerPixel_.
    const float lineHeight = label.FontSize() * placement.pixelsPerUnit;
    if (label.Text().empty() || color.a <= 0 || lineHeight < 2) return;
    // On a screen canvas the text keeps the font's own pixels (an unscaled copy is sharper, and
    // cheaper for the software renderer); in the scene it is scaled to follow the zoom smoothly.
    const int pixels = placement.worldSpace ? FontPixelsFor(lineHeight)
                                            : std::max(1, static_cast<int>(std::lround(lineHeight / lineHeightPerPixel_)));
    // Makes up for the snapped font size: a line height of 48 drawn with font size 39 at 1.2 per
    // pixel is scaled by 48 / 46.8, about 1.026.
    const float scale =
        placement.worldSpace ? lineHeight / (static_cast<float>(pixels) * lineHeightPerPixel_) : 1.0f;
    const Rect& rect = placement.screenRect;
    // The text wraps before it is scaled, so the width is divided by the scale: 300 pixels at
    // 1.026 wrap at 292. The minimum of 1 matters because 0 turns wrapping off, which is meant
    // only for a rectangle without width.
    const TextStyle style{pixels, false, rect.Width > 0 ? std::max(1, static_cast<int>(rect.Width / scale)) : 0,
                          LinesOf(label.Alignment())};
    const RenderedText* text = texts_.Get(label.Text(), style);
    if (!text) return;

    const float width = static_cast<float>(text->width) * scale;
    const float height = static_cast<float>(text->height) * scale;
    float x = rect.X, y = rect.Y;
    // The style lines up the lines within the texture; this places the texture itself in the
    // rectangle. Text larger than its rectangle gives a negative difference, so centred text
    // sticks out equally on both sides.
    if (style.lines == TextStyle::Lines::Centre) x += (rect.Width - width) / 2;
    else if (style.lines == TextStyle::Lines::Right) x += rect.Width - width;
    switch (label.Alignment()) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight: y += (rect.Height - height) / 2; break;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight: y += rect.Height - height; break;
    default: break;
    }
    batch_.Flush();
    const SDL_Color tint = ToSdlColor(color);
    // One cached white texture can serve labels of different colours, so the tint is set before
    // each copy.
    SDL_SetTextureColorMod(text->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(text->texture, tint.a);
    // Centring can give half pixels, which would blur the unscaled copy. Text in the scene keeps
    // its fractions, so that it moves smoothly with the camera.
    if (!placement.worldSpace) {
        x = std::round(x);
        y = std::round(y);
    }
    const SDL_FRect destination{x, y, width, height};
    SDL_RenderCopyF(renderer_, text->texture, nullptr, &destination);
    ++labels_;
}

}  // namespace Engine
