// Uses one call of each installed library: prints a clip's signature and the
// store's key bucket of its id when the clip is valid, its id is UTF-8 and a
// host offering text input says so.
#include <cstdio>

#include <orvo/render_resources/signatures.h>
#include <orvo/render_resources/validation.h>
#include <orvo/resource_store/key_index.h>
#include <orvo/runtime/utf8.h>
#include <orvo/ui_host_provider/native_ui_host_provider.h>

int main() {
    orvo::render_clip clip{.id = "clip-1", .bounds = {.x = 0, .y = 0, .width = 40, .height = 20}, .radius = 4};
    orvo::native_ui_host_provider host({.text_input = true}, 1);
    if (!orvo::is_valid_utf8(clip.id) || !orvo::validate_render_clip(clip).empty() ||
        !host.has_capability("text-input")) {
        return 1;
    }
    const int bucket = orvo::key_bucket_hash(clip.id, 16);
    std::printf("%s bucket %d\n", orvo::clip_signature(clip).c_str(), bucket);
    return 0;
}
