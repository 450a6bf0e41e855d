dm_fuzz(weaponsystem SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/weaponsystem.cpp LIBS dm_objects dm_sampledata)
