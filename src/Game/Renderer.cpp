#include "Game/Renderer.h"

#include "Generated/Slices.h"

Renderer renderer;

void Renderer::load()
{
    white16 = &Slices::ui::white16;

    bubble_out_frame_0 = &Slices::legacy::bubble_out_frame_0;
    bubble_inside_frame_0 = &Slices::legacy::bubble_inside_frame_0;
    bubble_bottom_frame_0 = &Slices::legacy::bubble_bottom_frame_0;
    bubble_left_bottom_frame_0 = &Slices::legacy::bubble_left_bottom_frame_0;
    bubble_left_frame_0 = &Slices::legacy::bubble_left_frame_0;
    bubble_left_top_frame_0 = &Slices::legacy::bubble_left_top_frame_0;
    bubble_top_frame_0 = &Slices::legacy::bubble_top_frame_0;
    bubble_right_top_frame_0 = &Slices::legacy::bubble_right_top_frame_0;
    bubble_right_frame_0 = &Slices::legacy::bubble_right_frame_0;
    bubble_right_bottom_frame_0 = &Slices::legacy::bubble_right_bottom_frame_0;

    caption_inside_frame_0 = &Slices::legacy::caption_inside_frame_0;
    caption_bottom_frame_0 = &Slices::legacy::caption_bottom_frame_0;
    caption_left_bottom_frame_0 = &Slices::legacy::caption_left_bottom_frame_0;
    caption_left_frame_0 = &Slices::legacy::caption_left_frame_0;
    caption_left_top_frame_0 = &Slices::legacy::caption_left_top_frame_0;
    caption_top_frame_0 = &Slices::legacy::caption_top_frame_0;
    caption_right_top_frame_0 = &Slices::legacy::caption_right_top_frame_0;
    caption_right_frame_0 = &Slices::legacy::caption_right_frame_0;
    caption_right_bottom_frame_0 = &Slices::legacy::caption_right_bottom_frame_0;
}
