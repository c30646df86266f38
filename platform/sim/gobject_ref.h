// Owning handles of GLib objects: a unique_ptr that drops its reference.
#pragma once

#include <glib-object.h>

#include <memory>

namespace tavilune::platform::sim {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <class T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

}  // namespace tavilune::platform::sim
