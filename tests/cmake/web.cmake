# The web page in a headless browser (tests/web), ctest label `web`:
# Debian's chromium driven by playwright-core, which the set-up test installs
# from npm into the build folder (no browser is downloaded). The page is the
# site that `make web` writes, MESH3_WEB_SITE; the pictures it must show are
# the recorder's of the same keys.
find_program(MESH3_NODE node)
find_program(MESH3_NPM npm)
find_program(MESH3_CHROMIUM chromium)
set(MESH3_WEB_SITE "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The site `make web` writes, for the browser test")

# playwright-core 1.61: the last release whose engines allow Debian 12's node, 18.
set(mesh3_web_test_modules ${CMAKE_BINARY_DIR}/web-test)
add_test(NAME web.setup
         COMMAND ${MESH3_NPM} install --prefix ${mesh3_web_test_modules} --no-audit --no-fund --no-save
                 playwright-core@1.61.0)
set_tests_properties(web.setup PROPERTIES FIXTURES_SETUP web_browser LABELS web TIMEOUT 300)

# One ctest test per scenario of the page test, each in a browser of its own.
set(mesh3_web_scenarios keyboard_mode file_mode runtime_error run_again_and_break)
foreach(scenario IN LISTS mesh3_web_scenarios)
  add_test(NAME web.${scenario}
           COMMAND ${MESH3_NODE} --test --test-name-pattern=^${scenario}$
                   ${CMAKE_SOURCE_DIR}/tests/web/page_test.js)
  set_tests_properties(web.${scenario} PROPERTIES
    FIXTURES_REQUIRED web_browser LABELS web TIMEOUT 180
    ENVIRONMENT "NODE_PATH=${mesh3_web_test_modules}/node_modules;MESH3_WEB_SITE=${MESH3_WEB_SITE};MESH3_RECORD=$<TARGET_FILE:mesh3-record>;MESH3_CHROMIUM=${MESH3_CHROMIUM};MESH3_SCRATCH=${CMAKE_BINARY_DIR}/web-test/runs")
endforeach()
