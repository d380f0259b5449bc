#!/usr/bin/env bash
# Checks the parts of the Android app that need no Android SDK, with the JDK of the machine:
# compiles the service's Java sources (app/src/main/java, as Java 8) and runs their JUnit tests;
# compiles the game's JNI C++ against the JDK's jni.h and runs the bridge check, which drives the
# Java service from the game's JniComponent in a desktop JVM, linked with the game's libraries of
# BUILD_DIR (an unsanitized build). The Android glue (app/src/android) needs the Android SDK and is
# left to the Gradle build. Usage: android/check-sources.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "$1" && pwd)
jdk=${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}
junit=/usr/share/java/junit4.jar:/usr/share/java/hamcrest-core.jar
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

app=$here/app/src
javac --release 8 -Xlint:all -Werror -encoding UTF-8 -cp "$junit" -d "$work/classes" \
    "$app"/main/java/com/zorvek/service/*.java "$app"/test/java/com/zorvek/service/*.java
java -cp "$work/classes:$junit" org.junit.runner.JUnitCore com.zorvek.service.JniServiceTest

flags=(-std=c++20 -Wall -Wextra -Werror -DZORVEK_JNI -I"$root/src" -I"$jdk/include" -I"$jdk/include/linux")
jni_sources=()
for source in jni_component java_string jni_message_entry; do
    g++ "${flags[@]}" -c "$root/src/platform/$source.cpp" -o "$work/$source.o"
    jni_sources+=("$work/$source.o")
done
g++ "${flags[@]}" "$app/test/cpp/jni_bridge_check.cpp" "${jni_sources[@]}" -o "$work/jni_bridge_check" \
    -Wl,--start-group "$build"/libzorvek_game.a "$build"/libzorvek_framework.a "$build"/libzorvek_engine.a \
    "$build"/libzorvek_gameserver.a -Wl,--end-group \
    -lfmt -lcurl -lsqlite3 -ltinyxml2 -pthread -L"$jdk/lib/server" -ljvm -Wl,-rpath,"$jdk/lib/server"
"$work/jni_bridge_check" "$work/classes"
