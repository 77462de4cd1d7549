#pragma once
// The icon lookup declares functions only (Icons.h); no types to forward.
