#include "FixtureRoutes.h"

namespace FixtureRoutes {

void addAllRoutes(FixtureServer &server) {
  addWeatherRoutes(server);
  addPlaceRoutes(server);
  addTileRoutes(server);
  addFeishuRoutes(server);
  addUpdateFeedRoutes(server);
}

}  // namespace FixtureRoutes
