/*
 * Wraps a libopenmpt module with the player state of the FMUSIC calls. Loading refuses every
 * format but MOD, S3M, XM and IT, turns dither off and sets looping once through the repeat count.
 * CvSoundMixModule renders through libopenmpt into the module's own 16-bit buffer and adds that to
 * the shared sums, and this rendering is what moves the song forward. The order calls set and read
 * libopenmpt's position directly.
 */
#include "platform/sound/soundmodule.h"

#include <libopenmpt/libopenmpt.h>

#include <cstring>

namespace {

// Maps libopenmpt's type metadata to the FMUSIC_TYPE values, and any other format libopenmpt can
// read gives 0.
int TypeOf(openmpt_module* module)
{
    const char* text = openmpt_module_get_metadata(module, "type");
    int type = 0;
    if (text) {
        if (std::strcmp(text, "mod") == 0) type = 1;
        else if (std::strcmp(text, "s3m") == 0) type = 2;
        else if (std::strcmp(text, "xm") == 0) type = 3;
        else if (std::strcmp(text, "it") == 0) type = 4;
        openmpt_free_string(text);
    }
    return type;
}

}  // namespace

FMUSIC_MODULE* CvSoundLoadModule(const uint8_t* data, size_t size, bool looping)
{
    if (!data || size == 0) return nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(data, size, openmpt_log_func_silent, nullptr,
                                                                openmpt_error_func_ignore, nullptr, nullptr,
                                                                nullptr, nullptr);
    if (!module) return nullptr;
    const int type = TypeOf(module);
    if (type == 0) {
        openmpt_module_destroy(module);
        return nullptr;
    }
    // Repeatable output: no dither, and seeks that settle the sample positions.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    openmpt_module_ctl_set_boolean(module, "seek.sync_samples", 1);
    // In libopenmpt -1 repeats forever and 0 plays the song once.
    openmpt_module_set_repeat_count(module, looping ? -1 : 0);
    auto* result = new FMUSIC_MODULE;
    result->module = module;
    result->type = type;
    return result;
}

void CvSoundFreeModule(FMUSIC_MODULE* module)
{
    if (!module) return;
    openmpt_module_destroy(module->module);
    delete module;
}

// These take a loaded module: the pointer is used without a null check.
void CvSoundRewindModule(FMUSIC_MODULE* module) { openmpt_module_set_position_order_row(module->module, 0, 0); }

void CvSoundSetModuleOrder(FMUSIC_MODULE* module, int order)
{
    openmpt_module_set_position_order_row(module->module, order, 0);
}

int CvSoundGetModuleOrder(FMUSIC_MODULE* module)
{
    const int order = openmpt_module_get_current_order(module->module);
    // A negative order from libopenmpt is reported as 0.
    return order < 0 ? 0 : order;
}

void CvSoundSetModuleSeparation(FMUSIC_MODULE* module, float separation)
{
    // The negated test also turns NaN into 0. A separation of 1 becomes 100 percent, and the added
    // 0.5 rounds.
    if (!(separation >= 0.0f)) separation = 0.0f;
    if (separation > 1.0f) separation = 1.0f;
    module->panSeparation = separation;
    openmpt_module_set_render_param(module->module, OPENMPT_MODULE_RENDER_STEREOSEPARATION_PERCENT,
                                    static_cast<int32_t>(separation * 100.0f + 0.5f));
}

void CvSoundMixModule(FMUSIC_MODULE* module, int32_t* acc, int frames, int rate, bool audible)
{
    if (!module || !module->playing || frames <= 0) return;
    std::vector<int16_t>& buffer = module->buffer;
    // The buffer only grows, so later calls of the same or a smaller size reuse it.
    if (buffer.size() < static_cast<size_t>(frames) * 2) buffer.resize(static_cast<size_t>(frames) * 2);
    const size_t got = openmpt_module_read_interleaved_stereo(module->module, rate, static_cast<size_t>(frames),
                                                              buffer.data());
    // A short read means the song ended, which with a repeat count of -1 never happens.
    if (got < static_cast<size_t>(frames)) module->playing = false;
    // When not audible, the song is still rendered, so it keeps moving in time while muted.
    if (!audible) return;
    for (size_t i = 0; i < got * 2; ++i) acc[i] += buffer[i] * module->masterVolume / 256;
}
