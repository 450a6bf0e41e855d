dm_fuzz(cutscene SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/cutscene.cpp LIBS dm_movie dm_sampledata)
