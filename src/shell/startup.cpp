/*
 * Takes the process from its start to an exit code. run_shell first loads the asset table on a
 * thread with its own stack size, then claims the data folder, and only after that builds the
 * window backend and runs its event loop. The claim decides the path: a second start asks the
 * holder to show its window and ends, an unknown outcome ends with an error, and the first holder
 * goes on. The thread, the assets, the folder's path and the backend come in through StartupEnv,
 * so each can be replaced.
 */
#include "shell/startup.hpp"

#include <pthread.h>
#include <time.h>

#include <exception>
#include <limits>
#include <ostream>
#include <string>

#include "shell/instance.hpp"

namespace corvantis::shell {

namespace {

struct ThreadWork {
  const std::function<void()>* work;
};

// arg points into the stack frame of run_on_thread, which stays alive because that function joins
// the thread before it returns.
void* thread_main(void* arg) {
  const auto* job = static_cast<ThreadWork*>(arg);
  (*job->work)();
  return nullptr;
}

}  // namespace

std::string run_failure_text(const std::string& why) {
  return std::string(kRunFailureText) + (why.empty() ? "" : ": ") + why;
}

std::string already_running_text(const std::string& folder) {
  return std::string(kProductName) + " is already running for " + folder + "; its window was brought to the front.";
}

bool run_on_thread(std::size_t stack_bytes, const std::function<void()>& work) {
#ifdef _WIN32
  // MinGW-w64's threads hand the size to _beginthreadex, which takes an unsigned int:
  // a larger one would be cut short without a word.
  if (stack_bytes > std::numeric_limits<unsigned>::max()) return false;
#endif
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  ThreadWork job{&work};
  pthread_t thread;
  // The && skips pthread_create when the size is refused, for example one below the system's
  // minimum, so created means there is a thread to join.
  const bool created =
      pthread_attr_setstacksize(&attr, stack_bytes) == 0 && pthread_create(&thread, &attr, thread_main, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!created) return false;
  pthread_join(thread, nullptr);
  return true;
}

int run_shell(const StartupEnv& env, std::ostream& err) {
  const ShellConfig config = default_config();
  std::optional<AssetTable> assets;
  bool built = false;
  // The default spawn waits for the work, so the captured locals can be read afterwards without a
  // lock. An exception that left the thread's start function would end the process, hence the
  // catch-all inside.
  const bool spawned = env.spawn(env.stack_bytes, [&] {
    try {
      assets = env.load_assets();
      built = assets.has_value();
    } catch (...) {
      built = false;
    }
  });
  if (!spawned) {
    err << kThreadFailureText << '\n';
    return 1;
  }
  if (!built) {
    err << kRunFailureText << ": the embedded asset table is invalid\n";
    return 1;
  }

  try {
    const std::string folder = env.data_folder(config);
    SingleInstance instance = SingleInstance::claim(folder);
    if (instance.role() == SingleInstance::Role::kSecond) {
      // The holder may be just starting: its socket follows its lock within moments.
      bool presented = false;
      // At most 50 tries with 100 ms after each failed one, about 5 seconds of pauses in all; the
      // assignment in the condition ends the loop at the first success.
      for (int attempt = 0; attempt < 50 && !(presented = ask_running_instance_to_present(folder)); ++attempt) {
        const timespec pause{0, 100 * 1000 * 1000};
        nanosleep(&pause, nullptr);
      }
      if (!presented) {
        err << kRunFailureText << ": " << kProductName << " is already running for " << folder
            << ", but its window could not be reached\n";
        return 1;
      }
      err << already_running_text(folder) << '\n';
      return 0;
    }
    // Without the folder's lock a second window could share the folder: no window at all.
    if (instance.role() == SingleInstance::Role::kUnknown) {
      err << kRunFailureText << ": the data folder " << folder << " cannot be held for this window"
          << (instance.problem().empty() ? "" : " (" + instance.problem() + ")") << '\n';
      return 1;
    }
    if (!instance.problem().empty()) err << kProductName << ": " << instance.problem() << '\n';
    ShellOptions options = env.options;
    options.present_requests = instance.present_requests();
    std::unique_ptr<WindowBackend> backend = env.make_backend(config, *assets, options);
    std::string why;
    if (!backend || !backend->open(why)) {
      err << run_failure_text(why) << '\n';
      return 1;
    }
    const int code = backend->run();
    instance.release();
    return code;
  } catch (const std::exception& e) {
    err << kRunFailureText << ": " << e.what() << '\n';
  } catch (...) {
    err << kRunFailureText << '\n';
  }
  return 1;
}

}  // namespace corvantis::shell
