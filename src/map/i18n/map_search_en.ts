<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="location_access_denied">
        <source>Location access denied</source>
        <translation>Location access denied</translation>
    </message>
    <message id="location_enable_settings">
        <source>Ostrel cannot use your location. Allow location access for Ostrel, or set a fixed location with the map/location key of ostrel.conf or the OSTREL_LOCATION variable (latitude,longitude).</source>
        <translation>Ostrel cannot use your location. Allow location access for Ostrel, or set a fixed location with the map/location key of ostrel.conf or the OSTREL_LOCATION variable (latitude,longitude).</translation>
    </message>
    <message id="location_unavailable_title">
        <source>Location not found</source>
        <translation>Location not found</translation>
    </message>
    <message id="location_unavailable_message">
        <source>No position could be had from this computer’s positioning service. To use a fixed location, set map/location in ostrel.conf to latitude,longitude (for example 52.37,4.89) and open the map again, or give the same in the OSTREL_LOCATION variable when you start Ostrel.</source>
        <translation>No position could be had from this computer’s positioning service. To use a fixed location, set map/location in ostrel.conf to latitude,longitude (for example 52.37,4.89) and open the map again, or give the same in the OSTREL_LOCATION variable when you start Ostrel.</translation>
    </message>
    <message id="map_location_type_restaurant">
        <source>Restaurant</source>
        <translation>Restaurant</translation>
    </message>
    <message id="map_location_type_shop">
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message id="map_no_results_message">
        <source>No vegan restaurants or shops were found nearby. Try again somewhere else.</source>
        <translation>No vegan restaurants or shops were found nearby. Try again somewhere else.</translation>
    </message>
    <message id="map_no_results_title">
        <source>No places found</source>
        <translation>No places found</translation>
    </message>
    <message id="map_search_unavailable_title">
        <source>Search unavailable</source>
        <translation>Search unavailable</translation>
    </message>
    <message id="map_search_failed_message">
        <source>The search for places failed: its service answered with an error. Press the location button to search again in a little while.</source>
        <translation>The search for places failed: its service answered with an error. Press the location button to search again in a little while.</translation>
    </message>
    <message id="map_search_unavailable_message">
        <source>The search for places could not reach its service. Check your connection, then press the location button to search again.</source>
        <translation>The search for places could not reach its service. Check your connection, then press the location button to search again.</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="open_settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
</TS>
