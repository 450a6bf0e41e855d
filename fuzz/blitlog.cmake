dm_fuzz(blitlog SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/blitlog.cpp LIBS dm_core)
