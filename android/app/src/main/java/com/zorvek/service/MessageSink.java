package com.zorvek.service;

/** Where the native service's answers go: the game, through JNI, unless replaced. Any thread. */
public interface MessageSink {
    /** One answer: the game's answer operation ("LoginData", "OnVideoAdReward", ...) and its text. */
    void send(String method, String text);
}
