#pragma once

// The one place that picks the OpenGL ES 3.0 headers for the window renderer.
#include <GLES3/gl3.h>
