dm_fuzz(g3dmaterial SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/g3dmaterial.cpp LIBS dm_g3d dm_toolwriters)
