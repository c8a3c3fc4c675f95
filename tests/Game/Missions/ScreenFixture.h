// The front-end screens drawn without a GPU: the game's renderer over a
// sprite queue and the comic font's metrics, and a second copy of the font
// to say which glyph sprites a label of given text and place makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/SpriteRenderer.h"
#include "Common/TextureFont.h"
#include "Game/Renderer.h"
#include "Generated/Fonts.h"

struct ScreenFixture : public ::testing::Test {
    SpriteRenderer sprites;
    TextureFont font = CopyImageFont(font_comic50);
    Renderer screens;

    ScreenFixture()
    {
        sprites.passes.resize(1);
        sprites.passes[0].reserve(512);
        font.renderer.passes.resize(1);
        font.renderer.passes[0].reserve(4096);
        screens.load();
        screens.sprites = &sprites;
        screens.comicFont = &font;
    }

    const std::vector<Sprite>& queued() const { return sprites.passes[0].queue; }
    const std::vector<Sprite>& glyphs() const { return font.renderer.passes[0].queue; }

    float width(const std::string& text, float size = 12.0f) const
    {
        Label label;
        label.text = text;
        label.size = size;
        return font.width(label);
    }

    // The glyph sprites of the labels, drawn in order by a copy of the font.
    static std::vector<Sprite> GlyphsOf(const ImageFont& image, const std::vector<Label>& labels)
    {
        TextureFont copy = CopyImageFont(image);
        copy.renderer.passes.resize(1);
        copy.renderer.passes[0].reserve(4096);
        for (const Label& label : labels) copy.draw(label);
        return copy.renderer.passes[0].queue;
    }

    // A black comic label at 12 units anchored at its upper left corner, on
    // the layer.
    static Label TextAt(std::string_view text, Vector2 position, Layer layer, float size = 12.0f)
    {
        Label label;
        label.text = text;
        label.position = position;
        label.size = size;
        label.anchor = Anchor::Left | Anchor::Top;
        label.color = Color{0, 0, 0, 255};
        label.layer = layer;
        return label;
    }
};

// Glyph sprites compared by place, size, colour and layer.
inline ::testing::AssertionResult SameGlyphs(const std::vector<Sprite>& got, const std::vector<Sprite>& want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " glyphs where " << want.size() << " were expected";
    for (size_t i = 0; i < got.size(); ++i) {
        const Sprite& g = got[i];
        const Sprite& w = want[i];
        const bool same = std::abs(g.transform.m02 - w.transform.m02) < 1e-3f &&
                          std::abs(g.transform.m12 - w.transform.m12) < 1e-3f &&
                          std::abs(g.transform.m00 - w.transform.m00) < 1e-5f && g.color == w.color &&
                          g.layer == w.layer && g.slice == w.slice;
        if (!same)
            return ::testing::AssertionFailure()
                   << "glyph " << i << " at (" << g.transform.m02 << ", " << g.transform.m12 << ") where ("
                   << w.transform.m02 << ", " << w.transform.m12 << ") was expected";
    }
    return ::testing::AssertionSuccess();
}
