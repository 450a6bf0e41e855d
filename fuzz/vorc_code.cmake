dm_fuzz(vorc_code SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/vorc_code.cpp LIBS dm_script dm_vasm)
