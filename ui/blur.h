// The one blur of the view layer: a Gaussian approximated by three box passes.
#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace tavilune::ui {

// The radius rule, in one place: a blur of radius r is a Gaussian whose
// standard deviation is r (points; multiplied by the scale for pixels).
double blurSigma(double radius);

// Blurs a premultiplied ARGB or an A8 (coverage) image surface in place; outside its edges is
// transparent, so the blur fades out rather than smearing the edge pixels.
void boxBlur(cairo_surface_t* surface, double sigmaPixels);

// How many pixels a blur of `sigmaPixels` carries a column's value sideways
// (and a row's up and down): the sum of its box passes' radii. A pixel of the
// blurred picture depends on no pixel farther away than this.
int blurSpread(double sigmaPixels);

// How much a picture may be shrunk before a blur of `sigmaPixels`: a shadow
// that wide has no detail finer than a few pixels, and the work falls with
// the square of the shrinking. 1 means full size.
int blurShrinking(double sigmaPixels);

// A coverage (A8) picture `factor` times larger than `small`, each pixel the
// linear blend of the four small pixels around its centre (transparent beyond
// the edges): what a bilinear filter gives, at a fraction of its cost, since
// it stays one byte a pixel and goes a row at a time. The caller owns it.
cairo_surface_t* upscaledCoverage(cairo_surface_t* small, int factor);

}  // namespace tavilune::ui
