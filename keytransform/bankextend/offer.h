#pragma once
// bankextend's start-up: the current offer with the line count of the
// identifier file checked (2 to 999); the count recorded in kalvex.dat is not.
#include "common/offer_files.h"

namespace bankextend {

const kx::LoadOfferSpec& offerSpec();

}  // namespace bankextend
