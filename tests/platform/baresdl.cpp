// The floor a window of the games is measured against: a bare SDL program that
// shows a new frame (480x272, or the size given) every 15 ms the way the SDL backend
// shows one (the window's own surface, no GPU renderer) and sleeps in SDL's event
// wait between frames. Each frame is a moving pattern written straight into the surface.
// Usage: bench_baresdl [SECONDS [WIDTH HEIGHT]]  (runs until the window is closed, or
// that long; SECONDS 0 for no limit)
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const Uint64 seconds = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0;
    const int width = argc > 3 ? std::atoi(argv[2]) : 480;
    const int height = argc > 3 ? std::atoi(argv[3]) : 272;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "bench_baresdl: the size %d x %d is not a frame\n", width, height);
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_baresdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("baresdl", 0, 0, width, height, 0);
    if (!window) {
        std::fprintf(stderr, "bench_baresdl: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 start = SDL_GetTicks64();
    Uint64 next = start;
    uint32_t frame = 0;
    for (;;) {
        SDL_Event event;
        const Uint64 now = SDL_GetTicks64();
        if (now < next) {
            if (SDL_WaitEventTimeout(&event, static_cast<int>(next - now)) && event.type == SDL_QUIT) break;
            continue;
        }
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) goto done;
        }
        if (seconds && now - start >= seconds * 1000) break;
        next += 15;
        if (next < now) next = now + 15;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) break;
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        ++frame;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            std::memset(row, static_cast<int>((frame + static_cast<uint32_t>(y)) & 0xFF),
                        static_cast<size_t>(surface->w) * surface->format->BytesPerPixel);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
    }
done:
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
