#pragma once

class FixtureServer;

// The route table of qv-fixtures: one function per service, each in its own file. A new service
// adds its file and one line to addAllRoutes.
namespace FixtureRoutes {

void addAllRoutes(FixtureServer &server);

// "/v7/weather/7d": seven days from today. Keys starting "fixture" are accepted; modes "402",
// "nonjson", "nodaily" answer those faults.
void addWeatherRoutes(FixtureServer &server);
// "/search" and "/reverse" (Nominatim jsonv2) over a small gazetteer.
void addPlaceRoutes(FixtureServer &server);
// "/tiles/{z}/{x}/{y}.png": generated 256-pixel tiles.
void addTileRoutes(FixtureServer &server);
// "/updates/appcast.xml": an appcast with a release and a beta item; modes "nonxml", "filelink".
// "/updates/download/<version>": the download pages it names.
void addUpdateFeedRoutes(FixtureServer &server);

}  // namespace FixtureRoutes
