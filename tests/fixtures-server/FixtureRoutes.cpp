#include "FixtureRoutes.h"

namespace FixtureRoutes {

void addAllRoutes(FixtureServer &server) {
  addWeatherRoutes(server);
  addPlaceRoutes(server);
  addTileRoutes(server);
  addUpdateFeedRoutes(server);
}

}  // namespace FixtureRoutes
