/*
 * Draws the campaign-end picture. load picks the slice, and render fills the black backdrop and
 * then centres the picture on it. Without load or without a sprite renderer, only the backdrop
 * shows.
 */
#include "Game/Missions/CampaignCompletedScreen.h"

#include "Game/Missions/ScreenBackdrop.h"
#include "Game/Renderer.h"
#include "Generated/Slices.h"

CampaignCompletedScreen campaignCompleted;

void CampaignCompletedScreen::load()
{
    picture = &Slices::legacy::results_end_frame_0;
}

void CampaignCompletedScreen::render(const Renderer& renderer, Vector2 screenSize, float /*now*/) const
{
    DrawBlackBackdrop(renderer, screenSize);
    if (picture == nullptr || renderer.sprites == nullptr) return;
    Sprite sprite;
    // The anchor centres the picture on this point, for example (640, 400) on a 1280 by 1040
    // screen.
    sprite.transform = Affine2().translated(screenSize.x / 2.0f, screenSize.y / 2.6f);
    sprite.slice = picture;
    sprite.color = Color{255, 255, 255, 255};
    sprite.layer = Layer::ScreenContent;
    sprite.anchor = Anchor::CenterX | Anchor::CenterY;
    renderer.sprites->draw(sprite);
}
