// pad_kill PATH: opens the save at PATH with 100000 coins and stands a body in an area pad of
// price 50000 (tag "K"), then plays frames of 1/60 s until it is killed, printing "frame <i>"
// after each. The pad kill test stops it with SIGKILL at a random frame and reads the save back.

#include <cstdio>

#include "core/progress_keys.hpp"
#include "economy/area_unlock.hpp"
#include "platform/app/engine_systems.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/scene.hpp"
#include "platform/store/progress_store.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pad_kill PATH\n");
    return 2;
  }
  platform::OpenResult opened = platform::ProgressStore::open(argv[1]);
  if (!opened.store) {
    std::fprintf(stderr, "%s\n", opened.error.c_str());
    return 1;
  }
  platform::ProgressStore::set_current(opened.store.get());
  burrow::keys::TotalCoins.set(100000);
  opened.store->flush();

  platform::Scene scene;
  platform::install_engine_systems(scene);
  {
    auto batch = scene.batch();
    platform::Object& pad = scene.create_object("Pad");
    pad.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0, 0}, {3, 1, 3});
      c.set_trigger(true);
    });
    pad.add_component<burrow::AreaUnlock>([](burrow::AreaUnlock& a) {
      a.Tag = "K";
      a.AreaInitPrice = 50000;
    });
    platform::Object& body = scene.create_object("Sensor");
    body.tag = "AiUpgrade";
    body.add_component<platform::Rigidbody>([](platform::Rigidbody& b) { b.is_kinematic = true; });
    body.add_component<platform::Collider>([](platform::Collider& c) {
      c.set_box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
      c.set_trigger(true);
    });
  }
  for (long i = 0;; ++i) {
    scene.step(1.0 / 60.0);
    std::printf("frame %ld\n", i);
    std::fflush(stdout);
  }
}
