// The one blur of the view layer: a Gaussian approximated by three box passes.
#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace tavilune::ui {

// The radius rule, in one place: a blur of radius r is a Gaussian whose
// standard deviation is r (points; multiplied by the scale for pixels).
double blurSigma(double radius);

// Blurs a premultiplied ARGB image surface in place; outside its edges is
// transparent, so the blur fades out rather than smearing the edge pixels.
void blurImageSurface(cairo_surface_t* surface, double sigmaPixels);

}  // namespace tavilune::ui
