/*
 * Draws one black sprite centred on the screen by tinting the renderer's white square and scaling
 * it; nothing is drawn without a sprite batch or that square.
 */
#include "Game/Missions/ScreenBackdrop.h"

#include "Game/Renderer.h"

void DrawBlackBackdrop(const Renderer& renderer, Vector2 screenSize)
{
    if (renderer.sprites == nullptr || renderer.white16 == nullptr) return;
    Sprite sprite;
    sprite.transform = Affine2().translated(screenSize * 0.5f).scaled(screenSize.x / 10.0f, screenSize.y / 10.0f);
    sprite.slice = renderer.white16;
    sprite.color = Color{0, 0, 0, 255};
    sprite.layer = Layer::ScreenBackdrop;
    sprite.anchor = Anchor::CenterX | Anchor::CenterY;
    renderer.sprites->draw(sprite);
}
