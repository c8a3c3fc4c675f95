// The reference beside the game in bench/frame-cost.sh: the least that a
// frame costs which fills the window with a magnified picture, as a level's
// ground does, and, when asked, lays one more blended over it, as a cloud's
// shadow does. Both are read from a 2D-array texture with bilinear
// filtering, as the game's sprites are, and presented 60 times a second, as
// the game paces its frames, until the program is stopped.
//
//   full_window_layers LAYERS   (1: the ground alone; 2: a shadow over it)
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 1024, Height = 768;
constexpr int TextureSize = 1024;

const char* const VertexSource = R"(#version 330
in vec2 position;
in vec3 texcoord;
out vec3 uv;
void main() {
    gl_Position = vec4(position, 0.0, 1.0);
    uv = texcoord;
}
)";

const char* const FragmentSource = R"(#version 330
uniform sampler2DArray picture;
uniform vec4 tint;
in vec3 uv;
out vec4 frag_color;
void main() {
    frag_color = texture(picture, uv) * tint;
}
)";

GLuint Compile(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "full_window_layers: shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// Layer 0 an opaque picture with detail at every texel, layer 1 a black one
// whose alpha varies smoothly, as a shadow's does.
void FillTexture()
{
    std::vector<unsigned char> texels(size_t(TextureSize) * TextureSize * 4 * 2);
    for (int y = 0; y < TextureSize; ++y) {
        for (int x = 0; x < TextureSize; ++x) {
            unsigned char* ground = &texels[(size_t(y) * TextureSize + x) * 4];
            ground[0] = static_cast<unsigned char>(x * 7 + y * 3);
            ground[1] = static_cast<unsigned char>(x ^ y);
            ground[2] = static_cast<unsigned char>(x * y >> 4);
            ground[3] = 255;
            unsigned char* shadow = ground + size_t(TextureSize) * TextureSize * 4;
            shadow[3] = static_cast<unsigned char>(100.0 + 90.0 * std::sin(x / 9.0) * std::cos(y / 7.0));
        }
    }
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, TextureSize, TextureSize, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A window-filling quad showing `texels` x `texels` * 3 / 4 of a layer: the
// ground magnified 1.28 times as the game's 800 x 600 view is, the shadow
// about 16 times as a cloud's is.
void AppendQuad(std::vector<float>& vertices, float texels, float layer)
{
    const float u = texels / TextureSize, v = u * 0.75f;
    const float corners[4][5] = {
        {-1, -1, 0, v, layer}, {1, -1, u, v, layer}, {1, 1, u, 0, layer}, {-1, 1, 0, 0, layer}};
    for (const int i : {0, 1, 2, 0, 2, 3})
        vertices.insert(vertices.end(), corners[i], corners[i] + 5);
}

} // namespace

int main(int argc, char** argv)
{
    const int layers = argc > 1 ? std::atoi(argv[1]) : 1;
    if (layers < 1 || layers > 2) {
        std::fprintf(stderr, "usage: full_window_layers 1|2\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "full_window_layers: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("full_window_layers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          Width, Height, SDL_WINDOW_OPENGL);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        std::fprintf(stderr, "full_window_layers: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, VertexSource));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, FragmentSource));
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "texcoord");
    glLinkProgram(program);
    glUseProgram(program);
    const GLint tint = glGetUniformLocation(program, "tint");

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    FillTexture();

    std::vector<float> vertices;
    AppendQuad(vertices, 800.0f, 0.0f);
    AppendQuad(vertices, 62.0f, 1.0f);
    GLuint vao = 0, buffer = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 60;
    Uint64 due = SDL_GetPerformanceCounter();
    for (;;) {
        due += ticksPerFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due)
            SDL_Delay(Uint32((due - now) * 1000 / SDL_GetPerformanceFrequency()));
        else
            due = now;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_BLEND);
        glUniform4f(tint, 1.0f, 1.0f, 1.0f, 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        if (layers == 2) {
            glEnable(GL_BLEND);
            glUniform4f(tint, 1.0f, 1.0f, 1.0f, 0.2f);
            glDrawArrays(GL_TRIANGLES, 6, 6);
        }
        SDL_GL_SwapWindow(window);
    }
}
