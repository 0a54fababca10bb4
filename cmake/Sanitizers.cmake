if(TARNBOLT_SANITIZE)
  add_compile_options(-fsanitize=${TARNBOLT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TARNBOLT_SANITIZE})
endif()
