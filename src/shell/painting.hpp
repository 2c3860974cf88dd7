// How the web view paints the page. WebKitGTK paints the page's tiles through OpenGL
// whenever OpenGL is there, also when that OpenGL is Mesa's software rasteriser: the
// processor then emulates a GPU, at a higher cost in memory and time than painting the
// tiles on the processor directly (measured: about 46 MiB more and a later first
// paint). Without a GPU device OpenGL can only be software, so the shell then asks the
// engine to paint on the processor; compositing stays as it is. A choice already made
// in the environment stands.
#pragma once

#include <string>

namespace corvantis::shell {

// The environment variable through which WebKitGTK takes the choice.
inline constexpr const char* kCpuPaintingVariable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

struct PaintingFacts {
  bool gpu_device = false;      // a GPU the graphics stack can use (see gpu_device_present)
  bool software_gl = false;     // OpenGL is forced to software (LIBGL_ALWAYS_SOFTWARE)
  bool chosen_already = false;  // the painting variable is set in the environment
};

// Whether the shell asks for painting on the processor.
[[nodiscard]] bool paint_on_processor(const PaintingFacts& facts);

// Whether `dev` (normally "/dev") holds a GPU device: a DRM render node
// ("dri/renderD128", …) or the NVIDIA driver's control device ("nvidiactl").
[[nodiscard]] bool gpu_device_present(const std::string& dev);

// The facts of this process: "/dev" and the environment.
[[nodiscard]] PaintingFacts painting_facts();

// Sets the painting variable when paint_on_processor says so; before the engine starts.
// Returns whether it did.
bool apply_painting_choice();

}  // namespace corvantis::shell
