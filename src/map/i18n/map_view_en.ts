<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="map_locate_me">
        <source>Show my location</source>
        <translation>Show my location</translation>
    </message>
    <message id="map_locating">
        <source>Finding your location…</source>
        <translation>Finding your location…</translation>
    </message>
    <message id="map_location_unknown">
        <source>Your location is not known, so no places can be shown.</source>
        <translation>Your location is not known, so no places can be shown.</translation>
    </message>
    <message id="map_searching">
        <source>Searching for vegan places…</source>
        <translation>Searching for vegan places…</translation>
    </message>
    <message id="map_location_hint">
        <source>To use a fixed location, set map/location in ostrel.conf to latitude,longitude (for example 52.37,4.89), then open the map again, or give the same in the OSTREL_LOCATION variable when you start Ostrel.</source>
        <translation>To use a fixed location, set map/location in ostrel.conf to latitude,longitude (for example 52.37,4.89), then open the map again, or give the same in the OSTREL_LOCATION variable when you start Ostrel.</translation>
    </message>
    <message id="vegan_map">
        <source>Vegan Map</source>
        <translation>Vegan Map</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
