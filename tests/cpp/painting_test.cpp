/*
 * Checks when the shell paints on the processor instead of the GPU, from the bare decision on
 * given facts, through the device look-up in a made-up device folder, to the choice read from and
 * written to the process environment. The first part depends on nothing in the machine, and the
 * second builds a fresh temporary folder for each case. The third changes real environment
 * variables, so its blocks hold guards that put the old values back before the next block runs.
 */
#include "shell/painting.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace corvantis::shell;

// The facts have a ranking: with a GPU and software GL the answer is true, but the same two facts
// plus an earlier choice give false.
TEST(Painting, ProcessorPaintingOnlyWithoutAGpuOrWithSoftwareGl) {
  const struct {
    PaintingFacts facts;
    bool expected;
  } cases[] = {
      {{/*gpu*/ true, /*software*/ false, /*chosen*/ false}, false},
      {{false, false, false}, true},
      {{true, true, false}, true},
      {{false, true, false}, true},
      // The user's own choice in the environment stands, whichever it is.
      {{false, false, true}, false},
      {{true, true, true}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paint_on_processor(c.facts), c.expected)
        << "gpu=" << c.facts.gpu_device << " software=" << c.facts.software_gl << " chosen=" << c.facts.chosen_already;
  }
}

namespace {

// Stands in for /dev with empty files, so the look-up can be tested without any real device. An
// empty path() means the folder could not be made, which the test must check before adding files.
class DevFolder {
 public:
  DevFolder() {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/corvantis-dev-XXXXXX";
    const char* made = mkdtemp(tmpl);
    path_ = made != nullptr ? made : "";
  }
  ~DevFolder() {
    // rmdir removes only empty folders, so the files go first, then dri, then the folder itself.
    // Where no dri was made, its rmdir fails without effect.
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir((path_ + "/dri").c_str());
    rmdir(path_.c_str());
  }
  void add(const std::string& name) {
    // A second name under dri/ finds the folder already there; the failed mkdir is ignored and the
    // file is still created.
    if (name.rfind("dri/", 0) == 0) mkdir((path_ + "/dri").c_str(), 0700);
    const std::string file = path_ + "/" + name;
    if (FILE* f = std::fopen(file.c_str(), "w")) std::fclose(f);
    files_.push_back(file);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace

TEST(Painting, GpuDeviceIsARenderNodeOrTheNvidiaControlDevice) {
  const struct {
    std::vector<std::string> files;
    bool expected;
  } cases[] = {
      {{}, false},
      // A display card without a render node (a virtual console's frame buffer) is no GPU to paint with.
      {{"dri/card0"}, false},
      {{"dri/card0", "dri/renderD128"}, true},
      {{"dri/renderD129"}, true},
      {{"nvidiactl"}, true},
      {{"dri/by-path"}, false},
  };
  for (const auto& c : cases) {
    DevFolder dev;
    ASSERT_FALSE(dev.path().empty());
    for (const std::string& f : c.files) dev.add(f);
    std::string listed;
    for (const std::string& f : c.files) listed += f + " ";
    EXPECT_EQ(gpu_device_present(dev.path()), c.expected) << listed;
  }
  // A device folder that does not exist counts as no GPU, not as an error.
  EXPECT_FALSE(gpu_device_present("/nonexistent-corvantis-dev"));
}

namespace {

// Sets (or, with nullptr, removes) an environment variable for one scope.
class ScopedVariable {
 public:
  // Only the pointer to the name is kept, so the name must outlive the guard; the callers pass
  // constants and literals.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* before = std::getenv(name);
    had_ = before != nullptr;
    // The old value is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // The separate flag tells a variable that was empty from one that was not set.
    if (had_) saved_ = before;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string saved_;
};

}  // namespace

TEST(Painting, TheEnvironmentDecidesBeforeTheDevices) {
  {
    // The user's own choice is kept as it is.
    const ScopedVariable chosen(kCpuPaintingVariable, "0");
    const ScopedVariable software("LIBGL_ALWAYS_SOFTWARE", "1");
    EXPECT_TRUE(painting_facts().chosen_already);
    EXPECT_FALSE(apply_painting_choice());
    EXPECT_STREQ(std::getenv(kCpuPaintingVariable), "0");
  }
  {
    // OpenGL forced to software: painting on the processor, whatever devices there are.
    const ScopedVariable unset(kCpuPaintingVariable, nullptr);
    const ScopedVariable software("LIBGL_ALWAYS_SOFTWARE", "1");
    // The call itself writes the variable here; the guard above removes it again or restores the
    // earlier value when the block ends.
    EXPECT_TRUE(apply_painting_choice());
    EXPECT_STREQ(std::getenv(kCpuPaintingVariable), "1");
  }
  {
    const ScopedVariable unset(kCpuPaintingVariable, nullptr);
    const ScopedVariable software("LIBGL_ALWAYS_SOFTWARE", "0");
    // A value of "0" does not count as forced software. Only this fact is checked, since the final
    // choice would also depend on the devices of the machine running the test.
    EXPECT_FALSE(painting_facts().software_gl);
  }
}
