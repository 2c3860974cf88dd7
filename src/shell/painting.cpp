/*
 * Reads signs of a usable GPU from device files and the environment, reduces them to one yes or
 * no, and passes a yes to the web engine through an environment variable.
 */
#include "shell/painting.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvantis::shell {

bool paint_on_processor(const PaintingFacts& facts) {
  if (facts.chosen_already) return false;
  return facts.software_gl || !facts.gpu_device;
}

bool gpu_device_present(const std::string& dev) {
  struct stat info {};
  if (stat((dev + "/nvidiactl").c_str(), &info) == 0) return true;
  // The holder closes the directory on whichever return follows, and skips closedir when opendir
  // gave null.
  const std::unique_ptr<DIR, int (*)(DIR*)> dri(opendir((dev + "/dri").c_str()), closedir);
  if (!dri) return false;
  while (const dirent* entry = readdir(dri.get())) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0) return true;
  }
  return false;
}

PaintingFacts painting_facts() {
  PaintingFacts facts;
  facts.gpu_device = gpu_device_present("/dev");
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Unset, empty and "0" mean off; other text, even "false", counts as on.
  facts.software_gl = software != nullptr && *software != '\0' && std::strcmp(software, "0") != 0;
  facts.chosen_already = std::getenv(kCpuPaintingVariable) != nullptr;
  return facts;
}

bool apply_painting_choice() {
  if (!paint_on_processor(painting_facts())) return false;
  return setenv(kCpuPaintingVariable, "1", 0) == 0;
}

}  // namespace corvantis::shell
