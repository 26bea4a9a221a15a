#pragma once

#include <QString>

// Where this build's tree and outputs are. Compiled from one small generated source, so that no
// other test source carries a path of this clone (the compiler cache serves them to any clone).
namespace BuildPaths {

// The source tree (QV_SOURCE_DIR overrides it).
QString sourceDir();

// The build folder (screenshots and the gateway binary live under it).
QString binaryDir();

}  // namespace BuildPaths
